#pragma once
// Carlson RW5 (SurvCE): one record a line, its type (two letters) and comma-separated fields, each a
// two-character code and its value ("OP12", "AR90.0000"); "--" starts a note, which runs to the line's
// end (a note as a field runs to the end too). The mode record MO gives the units: UN 0 international
// feet, 1 metres, 2 US survey feet; AU 0 degrees as DDD.MMSS(s) (the default of files without AU), 1
// gon. SurvCE 1.x writes its mode record as a note, "--MO,...", which serves when the file has no MO
// record.
//
// A setup is a BK record (station OP, backsight BP), after the OC record of its station. BD and BR are
// face-left and face-right readings to the backsight, FD and FR to the foresight (the target of the
// setup's first FD or FR), SS and TR side shots: OP the station, FP the target, AR the horizontal
// circle, ZE the zenith angle, VA a vertical angle from the horizon, SD the slope and HD the horizontal
// distance.
#include "fieldbook/field_reader.h"

namespace kvlin {

std::unique_ptr<FieldReader> MakeRw5Reader(FieldLines& lines);

} // namespace kvlin
