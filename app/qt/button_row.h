#pragma once
// A row of tool buttons that never takes more room than it is given: when the row is narrower than its
// buttons, those that do not fit are left out from its end and a button "»" at the end offers them,
// in the same order and with the same availability, in a menu; Tab reaches it after the buttons. A
// button is added with one call.
#include <QWidget>

#include <vector>

class QMenu;
class QToolButton;

namespace kvlin {

class ButtonRow : public QWidget {
    Q_OBJECT

public:
    explicit ButtonRow(QWidget* parent = nullptr);

    QToolButton* add(const QString& objectName, const QString& caption);
    // The button "»", shown only while buttons are left out.
    QToolButton* moreButton() const { return more_; }
    // The buttons left out of the row now.
    std::vector<QToolButton*> leftOut() const;

    // Room for every button, as far as the row's maximum width allows.
    QSize sizeHint() const override;
    // Room for the button "»".
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int widthOfAll() const;
    void arrange();
    void offerLeftOut();
    void orderTabs();

    std::vector<QToolButton*> buttons_;
    QToolButton* more_;
    QMenu* menu_;
};

} // namespace kvlin
