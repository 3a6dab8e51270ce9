#include "app/qt/file_filter.h"

namespace kvlin {

namespace {

QString QtPatterns(const QString& patterns) {
    QStringList result;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        if (!trimmed.isEmpty())
            result << (trimmed == u"*.*" ? QStringLiteral("*") : trimmed);
    }
    return result.isEmpty() ? QStringLiteral("*") : result.join(u' ');
}

QString WithoutBracketedTail(const QString& description) {
    const QString trimmed = description.trimmed();
    if (trimmed.endsWith(u')')) {
        const qsizetype open = trimmed.lastIndexOf(u'(');
        if (open > 0)
            return trimmed.left(open).trimmed();
    }
    return trimmed;
}

} // namespace

QStringList QtNameFilters(std::string_view filter) {
    const QStringList parts = QString::fromUtf8(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString patterns = i + 1 < parts.size() ? QtPatterns(parts[i + 1]) : QStringLiteral("*");
        filters << WithoutBracketedTail(parts[i]) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

} // namespace kvlin
