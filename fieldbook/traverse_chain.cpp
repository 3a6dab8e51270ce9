#include "fieldbook/traverse_chain.h"

#include "fieldbook/field_lines.h"

#include <cmath>

namespace kvlin {

namespace {

constexpr double kRadiansPerSecond = 3.141592653589793 / kHalfCircleSeconds;

} // namespace

bool StatementCarriesName(const std::string& name, std::string& why) {
    if (name.empty()) {
        why = "имя пустое";
        return false;
    }
    for (char c : name) {
        if (static_cast<unsigned char>(c) <= 32) {
            why = "в имени пробел или управляющий знак";
            return false;
        }
        if (c == '"') {
            why = "в имени двойная кавычка";
            return false;
        }
    }
    if (name.size() > 8) {
        why =
            "имя длиннее 8 байт (" + std::to_string(name.size()) + " байт в UTF-8; русская буква — 2 байта)";
        return false;
    }
    return true;
}

TraverseChain::TraverseChain(FieldLines& lines, ChainListener* listener, DistanceSink& distances)
    : lines_(lines), listener_(listener), distances_(distances) {}

void TraverseChain::onEvent(const FieldEvent& event) {
    if (event.kind == FieldEvent::Kind::Setup) {
        if (inSetup_)
            endSetup();
        beginSetup(event.setup);
    } else {
        observe(event.observation);
    }
}

void TraverseChain::beginSetup(const FieldSetup& setup) {
    inSetup_ = true;
    ++setups_;
    setup_ = setup;
    backsight_ = setup.backsightGiven ? setup.backsight : std::string();
    backsightLine_ = setup.line;
    foresight_.clear();
    joined_ = false;
    backsightReadings_.clear();
    foresightReadings_.clear();
    if (listener_)
        listener_->setupBegins(setup_);
}

void TraverseChain::checkName(const std::string& name, long line, const char* role) const {
    std::string why;
    if (!StatementCarriesName(name, why))
        lines_.refuseAt(line, "Имя \"" + name + "\" (" + role + ") нельзя записать в ведомость Kvdat.txt: " +
                                  why + ". Ожидалось имя не длиннее 8 байт без пробелов и кавычек.");
}

void TraverseChain::foresightFound(long line) {
    bool join = chain_.empty();
    if (!join) {
        const ChainStation& last = chain_.back();
        join = backsight_ == last.station && setup_.station == last.foresight;
        if (!join && setup_.station == last.foresight && !broken_) {
            broken_ = true;
            breakLine_ = setup_.line;
            breakStation_ = setup_.station;
            breakBacksight_ = backsight_;
            breakExpected_ = last.station;
        }
    }
    if (!join)
        return;
    if (chain_.empty())
        checkName(backsight_, backsightLine_, "задняя точка первой установки хода, исходный пункт 1");
    checkName(setup_.station, setup_.line, "станция хода");
    checkName(foresight_, line, "передняя точка станции хода");
    joined_ = true;
    broken_ = false;
    ChainStation& station = chain_.emplace_back();
    station.station = setup_.station;
    station.backsight = backsight_;
    station.foresight = foresight_;
    station.line = setup_.line;
    station.legLine = distances_.legStarts(station.station, station.foresight);
}

bool TraverseChain::reduceDistance(const FieldObservation& o, double& horizontal) const {
    // A distance of 0 is one that was not measured.
    if (o.horizontalDistance && *o.horizontalDistance > 0) {
        horizontal = *o.horizontalDistance;
        return true;
    }
    if (!o.slope || *o.slope <= 0)
        return false;
    if (o.zenith)
        horizontal = *o.slope * std::fabs(std::sin(*o.zenith * kRadiansPerSecond));
    else if (o.elevation)
        horizontal = *o.slope * std::fabs(std::cos(*o.elevation * kRadiansPerSecond));
    else
        lines_.refuse("Наклонное расстояние без вертикального угла: его нельзя привести к горизонту. "
                      "Ожидался зенитный (или вертикальный) угол или горизонтальное проложение.");
    return true;
}

void TraverseChain::observe(const FieldObservation& o) {
    ObservationUse use;
    if (!inSetup_) {
        use = ObservationUse::NoSetup;
    } else if (o.stationGiven && o.station != setup_.station) {
        use = ObservationUse::OtherStation;
    } else {
        const bool forAny = o.use == ReadingUse::Any;
        if (backsight_.empty() && forAny) {
            backsight_ = o.target;
            backsightLine_ = o.line;
        }
        if (o.target == backsight_ && (forAny || o.use == ReadingUse::Backsight)) {
            use = ObservationUse::Backsight;
        } else if (foresight_.empty() && o.target != backsight_ &&
                   (forAny || o.use == ReadingUse::Foresight)) {
            foresight_ = o.target;
            use = ObservationUse::Foresight;
            foresightFound(o.line);
        } else if (!foresight_.empty() && o.target == foresight_ &&
                   (forAny || o.use == ReadingUse::Foresight)) {
            use = ObservationUse::Foresight;
        } else {
            use = o.use == ReadingUse::Sideshot ? ObservationUse::Sideshot : ObservationUse::OtherPoint;
        }
    }
    if (use == ObservationUse::Backsight || use == ObservationUse::Foresight) {
        TargetReadings& readings = use == ObservationUse::Backsight ? backsightReadings_ : foresightReadings_;
        (o.face == Face::Left ? readings.left : readings.right).push_back({*o.horizontal, o.line});
    } else {
        ++leftOut_;
    }
    MeasuredDistance distance;
    const bool measured = use != ObservationUse::NoSetup && use != ObservationUse::OtherStation &&
                          reduceDistance(o, distance.horizontal);
    if (measured) {
        distance.observation = &o;
        distance.from = &setup_.station;
        distances_.measured(distance);
    }
    if (listener_)
        listener_->observed(o, use, measured ? &distance : nullptr);
}

void TraverseChain::endSetup() {
    inSetup_ = false;
    end_ = SetupEnd{};
    end_.setup = &setup_;
    end_.backsight = backsight_;
    end_.foresight = foresight_;
    if (joined_) {
        if (!ReduceAngleSet(backsightReadings_, foresightReadings_, backsight_, foresight_, reduction_, why_))
            lines_.refuseAt(setup_.line, "Установка на " + setup_.station + ": " + why_);
        ChainStation& station = chain_.back();
        station.angle = reduction_.angle;
        station.oneFace = reduction_.oneFace;
        station.face = reduction_.face;
        station.rounds = reduction_.rounds.size();
        end_.outcome = SetupOutcome::Chain;
        end_.chainIndex = chain_.size() - 1;
        end_.reduction = &reduction_;
    } else {
        leftOut_ += backsightReadings_.left.size() + backsightReadings_.right.size() +
                    foresightReadings_.left.size() + foresightReadings_.right.size();
        if (foresight_.empty()) {
            end_.outcome = SetupOutcome::NoForesight;
        } else {
            end_.outcome = SetupOutcome::NotContinuing;
            end_.expectedStation = chain_.back().foresight;
            end_.expectedBacksight = chain_.back().station;
        }
    }
    if (listener_)
        listener_->setupEnds(end_);
}

void TraverseChain::finish() {
    if (inSetup_)
        endSetup();
    if (chain_.empty())
        lines_.refuseAtEnd(
            "Ход не найден: в файле нет установки, на которой наблюдались и задняя, и передняя "
            "точки.");
    if (broken_)
        lines_.refuseAt(breakLine_, "Ход прерван: установка на " + breakStation_ + " с задней точкой " +
                                        breakBacksight_ + ", а ход ожидал на " + breakStation_ +
                                        " заднюю точку " + breakExpected_ + ".");
    if (chain_.size() < 2)
        lines_.refuseAt(chain_.front().line, "Ход из одной установки на " + chain_.front().station +
                                                 ": после неё ожидалась установка на " +
                                                 chain_.front().foresight + " с задней точкой " +
                                                 chain_.front().station + ".");
}

} // namespace kvlin
