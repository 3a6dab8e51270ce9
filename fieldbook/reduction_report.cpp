#include "fieldbook/reduction_report.h"

#include "core/text/fields.h"
#include "core/text/utf8.h"
#include "fieldbook/angle_text.h"
#include "fieldbook/reduction_limits.h"

#include <cmath>

namespace kvlin {

namespace {

// A text padded with blanks on its right to `width` characters (a longer one is written whole).
void AppendLeft(std::string& out, std::string_view text, std::size_t width) {
    out.append(text);
    for (std::size_t n = CharacterCount(text); n < width; ++n)
        out.push_back(' ');
}

const char* FaceName(Face face) { return face == Face::Left ? "КЛ" : "КП"; }

std::string_view UseText(ObservationUse use) {
    switch (use) {
    case ObservationUse::Backsight:
        return "задняя";
    case ObservationUse::Foresight:
        return "передняя";
    case ObservationUse::OtherPoint:
        return "не в угле: не задняя и не передняя точка";
    case ObservationUse::Sideshot:
        return "не в угле: боковая точка";
    case ObservationUse::NoSetup:
        return "не в угле: до первой установки";
    case ObservationUse::OtherStation:
        return "не в угле: станция другой установки";
    }
    return {};
}

void AppendMetres(std::string& out, double metres) { AppendFixed(out, metres, 10, 4); }

// "1:N" for a difference of `difference` on a length of `length`.
std::string Ratio(double length, double difference) {
    if (difference == 0)
        return "1:∞";
    std::string text = "1:";
    AppendFixed(text, std::floor(length / difference), 0, 0);
    return text;
}

std::string Seconds(double seconds) {
    std::string text;
    AppendArcSeconds(text, seconds);
    return text;
}

std::string Dms(double seconds) { return DmsWords(seconds); }

// A limit in whole seconds: 20".
std::string Limit(double seconds) {
    std::string text;
    AppendFixed(text, seconds, 0, 0);
    return text + "\"";
}

} // namespace

ReductionReport::ReductionReport(LineSink& body) : body_(body) {}

void ReductionReport::WriteHead(LineSink& out, const SourceDescription& source) {
    out.writeLine("Обработка полевых измерений: отчёт Kvred.txt");
    out.writeLine("");
    out.writeLine("Файл: " + source.fileName);
    out.writeLine("Формат: " + std::string(FormatName(source.format)));
    out.writeLine("Размер: " + std::to_string(source.size) + " байт");
    out.writeLine("SHA-256: " + source.sha256);
    out.writeLine("Кодировка: " + source.encoding);
    out.writeLine("Единицы файла: " + source.units);
    out.writeLine("");
    out.writeLine(
        "Углы — левые по ходу: отсчёт на переднюю точку минус отсчёт на заднюю; в приёме среднее из "
        "полуприёмов КЛ и КП, угол станции — среднее из приёмов.");
    out.writeLine(
        "Расстояния — горизонтальные проложения, м: из файла, иначе наклонное × |sin Z| (от горизонта: "
        "× |cos v|); линия — среднее из всех её измерений с обоих концов.");
    out.writeLine("Других поправок нет: атмосферу, постоянную отражателя и масштаб учёл инструмент.");
    std::string limits = "Предупреждения: расхождение полуприёмов больше " + Limit(kHalfSetLimitSeconds) +
                         ", приёмов больше " + Limit(kRoundLimitSeconds) + ", концов линии больше 1:";
    AppendFixed(limits, kLegEndsLimitDenominator, 0, 0);
    limits += " её длины.";
    out.writeLine(limits);
    out.writeLine("");
    out.writeLine("Установки в порядке файла");
    out.writeLine("  строка запись круг точка       гор. круг    верт. угол        S накл.     S гор.  "
                  "назначение");
}

void ReductionReport::setupBegins(const FieldSetup& setup) {
    body_.writeLine("");
    line_ = "Установка на ";
    line_ += setup.station;
    line_ += " (строка ";
    line_ += std::to_string(setup.line);
    line_ += ")";
    if (setup.backsightGiven && !setup.backsight.empty())
        line_ += ", задняя точка " + setup.backsight;
    body_.writeLine(line_);
}

void ReductionReport::observed(const FieldObservation& o, ObservationUse use,
                               const MeasuredDistance* distance) {
    line_.clear();
    AppendInteger(line_, o.line, 8);
    line_ += ' ';
    AppendLeft(line_, o.record, 6);
    line_ += FaceName(o.face);
    line_ += "   ";
    AppendLeft(line_, o.target, 9);
    line_ += ' ';
    if (o.horizontal)
        AppendDmsColumns(line_, *o.horizontal);
    else
        line_.append(11, ' ');
    line_ += "  ";
    if (o.zenith) {
        line_ += "Z ";
        AppendDmsColumns(line_, *o.zenith);
    } else if (o.elevation) {
        line_ += *o.elevation < 0 ? "v-" : "v+";
        AppendDmsColumns(line_, std::fabs(*o.elevation));
    } else {
        line_.append(13, ' ');
    }
    line_ += "  ";
    if (o.slope)
        AppendMetres(line_, *o.slope);
    else
        line_.append(10, ' ');
    line_ += ' ';
    if (distance)
        AppendMetres(line_, distance->horizontal);
    else
        line_.append(10, ' ');
    line_ += "  ";
    line_ += UseText(use);
    if (use == ObservationUse::OtherStation)
        line_ += " " + o.station;
    body_.writeLine(line_);
}

void ReductionReport::warn(std::string text) {
    body_.writeLine("  ВНИМАНИЕ: " + text);
    warnings_.push_back(std::move(text));
}

void ReductionReport::setupEnds(const SetupEnd& end) {
    const FieldSetup& setup = *end.setup;
    if (end.outcome == SetupOutcome::NoForesight) {
        body_.writeLine("  Вне хода: нет передней точки" +
                        (end.backsight.empty() ? std::string() : " (контроль задней " + end.backsight + ")"));
        return;
    }
    if (end.outcome == SetupOutcome::NotContinuing) {
        body_.writeLine("  Вне хода: задняя " + end.backsight + ", передняя " + end.foresight +
                        " — не продолжает ход, который ожидал установку на " + end.expectedStation +
                        " с задней точкой " + end.expectedBacksight);
        return;
    }
    const AngleReduction& r = *end.reduction;
    line_ = "  Станция хода " + std::to_string(end.chainIndex + 1) + ": " + setup.station + ", задняя " +
            end.backsight + ", передняя " + end.foresight;
    if (end.chainIndex == 0)
        line_ += " (станция — исходный пункт 2, задняя — исходный пункт 1)";
    body_.writeLine(line_);
    for (std::size_t k = 0; k < r.rounds.size(); ++k) {
        const RoundReduction& round = r.rounds[k];
        line_ = "    приём " + std::to_string(k + 1) + ": ";
        if (round.hasLeft && round.hasRight) {
            line_ += "КЛ " + Dms(round.halfSetLeft) + ", КП " + Dms(round.halfSetRight) + ", расхождение " +
                     Seconds(round.halfSetSpread) + "; 2C задней " + Seconds(round.collimationBacksight) +
                     ", передней " + Seconds(round.collimationForesight) + "; угол " + Dms(round.angle);
        } else {
            line_ += std::string("только ") + (round.hasLeft ? "КЛ " : "КП ") + Dms(round.angle);
        }
        body_.writeLine(line_);
        if (round.hasLeft && round.hasRight && std::fabs(round.halfSetSpread) > kHalfSetLimitSeconds) {
            ++halfSetWarnings_;
            warn(setup.station + " (строка " + std::to_string(setup.line) +
                 "): расхождение полуприёмов в приёме " + std::to_string(k + 1) + " " +
                 Seconds(round.halfSetSpread) + ", допуск " + Limit(kHalfSetLimitSeconds));
        }
    }
    line_ = "    угол " + Dms(r.angle) + " (приёмов " + std::to_string(r.rounds.size());
    if (r.rounds.size() > 1)
        line_ += ", расхождение приёмов " + Seconds(r.roundSpread);
    if (r.oneFace)
        line_ += std::string(", одним кругом ") + FaceName(r.face);
    line_ += ")";
    body_.writeLine(line_);
    if (r.rounds.size() > 1 && r.roundSpread > kRoundLimitSeconds) {
        ++roundWarnings_;
        warn(setup.station + " (строка " + std::to_string(setup.line) + "): расхождение приёмов " +
             Seconds(r.roundSpread) + ", допуск " + Limit(kRoundLimitSeconds));
    }
}

void ReductionReport::writeTail(LineSink& out, const std::vector<ChainStation>& chain,
                                const std::vector<LegReduction>& legs, const SourceDescription& source,
                                std::size_t setups, std::size_t leftOut) {
    out.writeLine("");
    out.writeLine("Линии хода, горизонтальные проложения, м");
    std::string text;
    for (const LegReduction& leg : legs) {
        const std::string& a = chain[leg.from].station;
        const std::string& b = chain[leg.from + 1].station;
        text = "  " + a + " - " + b + ": ";
        AppendFixed(text, leg.distance, 0, 3);
        text += " — среднее из " + std::to_string(leg.line->measurements.size()) + " измерений";
        out.writeLine(text);
        for (const bool first : {true, false}) {
            const std::string& end = (leg.line->first == a) == first ? a : b;
            // Measurements were kept by which end of the line (as registered) they were made at.
            const bool registeredFirst = end == leg.line->first;
            text = "    с " + end + ":";
            std::size_t count = 0;
            double sum = 0;
            for (const LegMeasurement& m : leg.line->measurements) {
                if (m.fromFirst != registeredFirst)
                    continue;
                text += count == 0 ? " " : ", ";
                AppendFixed(text, m.metres, 0, 4);
                text += " (стр. " + std::to_string(m.line) + ")";
                sum += m.metres;
                ++count;
            }
            if (count == 0) {
                text += " не измерялась";
            } else {
                text += " — среднее ";
                AppendFixed(text, sum / static_cast<double>(count), 0, 4);
            }
            out.writeLine(text);
        }
        if (leg.bothEnds) {
            text = "    разность концов ";
            AppendFixed(text, leg.endsDifference * 1000, 0, 1);
            text += " мм, " + Ratio(leg.distance, std::fabs(leg.endsDifference));
            out.writeLine(text);
            if (std::fabs(leg.endsDifference) * kLegEndsLimitDenominator > leg.distance) {
                ++legWarnings_;
                std::string warning = a + " - " + b + ": разность концов " +
                                      Ratio(leg.distance, std::fabs(leg.endsDifference)) + ", допуск 1:";
                AppendFixed(warning, kLegEndsLimitDenominator, 0, 0);
                out.writeLine("  ВНИМАНИЕ: " + warning);
                warnings_.push_back(std::move(warning));
            }
        }
    }

    out.writeLine("");
    out.writeLine("Предупреждения: " + std::to_string(warnings_.size()));
    for (const std::string& warning : warnings_)
        out.writeLine("  " + warning);

    const std::size_t oneFace = [&] {
        std::size_t n = 0;
        for (const ChainStation& s : chain)
            n += s.oneFace ? 1 : 0;
        return n;
    }();
    summary_.clear();
    summary_.push_back("Импорт полевых измерений из файла " + source.fileName + " (" +
                       std::string(FormatName(source.format)) + ", " + std::to_string(source.size) +
                       " байт)");
    summary_.push_back("SHA-256: " + source.sha256);
    summary_.push_back("Исходные пункты: 1 " + chain.front().backsight + ", 2 " + chain.front().station +
                       ", 3 " + chain.back().station + ", 4 " + chain.back().foresight);
    summary_.push_back("Станций хода: " + std::to_string(chain.size()) + " (точек хода " +
                       std::to_string(chain.size() - 2) + "), линий: " + std::to_string(legs.size()));
    summary_.push_back("Установок в файле: " + std::to_string(setups) +
                       ", из них вне хода: " + std::to_string(setups - chain.size()) +
                       "; наблюдений, не вошедших в углы: " + std::to_string(leftOut));
    if (oneFace > 0)
        summary_.push_back("Углы одним кругом: на " + std::to_string(oneFace) + " станциях");
    summary_.push_back("Предупреждений: " + std::to_string(warnings_.size()) + " (полуприёмы " +
                       std::to_string(halfSetWarnings_) + ", приёмы " + std::to_string(roundWarnings_) +
                       ", линии " + std::to_string(legWarnings_) + ")");
    summary_.push_back("Ведомость: Kvdat.txt, отчёт: Kvred.txt");
    out.writeLine("");
    out.writeLine("Итог");
    for (const std::string& line : summary_)
        out.writeLine(line);
}

} // namespace kvlin
