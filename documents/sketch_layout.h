#pragma once
// The sketch of the traverse ("Схема теодолитного хода") from the record of the last complete
// computation: north up (X up, Y to the right, as surveyors draw), one scale on both axes, control
// points as triangles and traverse points as circles, every point named where its name fits (names
// never cover one another, a line or a symbol; on a crowded drawing some are left out, spread evenly
// along the traverse), the measured lines, the start and closing directions to control points 1 and
// 4, a north arrow, a scale bar of a round length, the linear misclosure the statement judges (after the
// angular correction, with the statement's figures: f абс., fx, fy) as a vector at control point 3,
// enlarged by a stated round factor, and a key to the symbols. Control points are named before any
// traverse point, over the lines where nothing else leaves room.
//
// The layout reads the stations from the record twice at most, in order, and keeps only what it
// places (a number of labels bounded by the drawing's size), so a traverse of any length costs the
// same memory; DrawSketch reads them once more.
#include "documents/canvas.h"
#include "documents/computation_record.h"

#include <optional>
#include <string>
#include <vector>

namespace kvlin {

// Sizes of one kind of surface, in its units.
struct SketchStyle {
    double pointRadius;   // a traverse point's circle
    double triangleSide;  // a control point's triangle
    double lineWidth;     // the measured lines
    double thinLineWidth; // directions to control points 1 and 4, frames
    double vectorWidth;   // the misclosure vector
    double labelGap;      // between a symbol and its name
    TextStyle label;      // point names
    TextStyle caption;    // the legend
    double cell;          // of the occupancy grid
    double margin;        // between the frame and the points fitted into it
    double northArrowLength;
    double scaleBarLength;     // the longest scale bar wanted
    double vectorLength;       // the longest misclosure vector wanted
    double farDirectionLength; // a direction to a control point too far to draw
    bool roundScale;           // fit at a usual map scale (1:M) and state it (paper)
};
// Millimetres on A4.
SketchStyle PaperSketchStyle();
// Pixels of the window.
SketchStyle ScreenSketchStyle();

// The map: ground (X north, Y east, metres) to drawing units, at `unitsPerMetre`, with the ground point
// (centreX, centreY) at the middle of the frame.
struct MapView {
    double unitsPerMetre = 1;
    double centreX = 0, centreY = 0;
};

struct MapTransform {
    Rect frame;
    MapView view;
    Point2 operator()(double X, double Y) const {
        const Point2 c = frame.centre();
        return {c.x + (Y - view.centreY) * view.unitsPerMetre, c.y - (X - view.centreX) * view.unitsPerMetre};
    }
};

// What another part of the program wants shown in red: a station (0 for control point 2, k for Tk,
// n + 1 for control point 3) and lines, each by the station it leaves. The station's name is placed first.
struct SketchMarks {
    std::optional<long long> station;
    std::vector<long long> lines;
    bool operator==(const SketchMarks&) const = default;
    bool empty() const { return !station && lines.empty(); }
};

// What a sketch shows besides the computation: the marks, and the decimal separator of its numbers.
struct SketchOptions {
    SketchMarks marks;
    std::string decimal = ".";
};

struct PlacedLabel {
    std::string text;
    Point2 baseline;        // where the text starts
    Rect box;               // what it covers
    long long station = -1; // the station it names (-1 for a control point beyond the stations)
    bool marked = false;
    bool overLines = false; // a control point's name where only the lines left room: on a blank patch
};

// A direction from a control point of the traverse toward control point 1 or 4.
struct DirectionLine {
    Point2 from, to;
    bool toPoint = false; // the point itself is drawn at `to`; else `to` ends an arrow toward it
    std::string name;
};

struct ControlSymbol {
    Point2 at;
    std::string name;
};

struct ScaleBar {
    Point2 origin;     // left end of the bar's lower edge
    double length = 0; // drawing units
    double height = 0;
    double metres = 0;       // what it stands for, a round length
    Point2 zeroAt, lengthAt; // baselines of "0" and of the length under the bar's ends
    std::string lengthText;  // "50 м"
};

// The linear misclosure the statement's summary judges, from control point 3 toward where the
// traverse reached before the increments were corrected.
struct MisclosureVector {
    Point2 from, to;
    double enlargement = 1;   // the vector is drawn this many times longer than the map's scale
    long long fx = 0, fy = 0; // millimetres, as the statement prints them
    long long length = 0;     // f абс., millimetres
};

// The key to the symbols: a sample of each drawn beside its meaning.
enum class KeySymbol { ControlPoint, TraversePoint, Direction, Misclosure, SuspectStation, SuspectLine };
struct KeyEntry {
    KeySymbol symbol;
    Point2 from, to; // the sample: a symbol at the middle, a line or an arrow from one to the other
    Point2 textAt;   // baseline of the meaning
    std::string text;
};

struct SketchLayout {
    Rect frame;  // the drawing's border
    Rect legend; // a band at the bottom of the frame for the scale bar and the captions
    MapTransform map;
    std::optional<double> mapScale; // M of 1 : M, on paper
    Point2 northArrowTip;
    Point2 northLetterAt; // baseline of the letter above the arrow
    ScaleBar scaleBar;
    std::optional<MisclosureVector> misclosure;
    std::vector<DirectionLine> directions;
    std::vector<ControlSymbol> controlPoints;
    std::vector<PlacedLabel> labels;   // the stations' ones in station order, after those of control points
    std::vector<std::string> captions; // the legend's lines
    Point2 captionsAt;                 // baseline of the first
    double captionLine = 0;            // from one caption's baseline to the next
    TextStyle captionStyle;            // the style's caption, smaller where a line is wider than its room
    std::vector<KeyEntry> key;         // under the captions
    long long namesLeftOut = 0;        // points whose names did not fit
    // At a scale where the traverse's points stand closer than a few circles apart, only the named
    // ones get their circle, so that the line stays visible; else every point not too close to the
    // last one drawn (symbol_thinning.h).
    bool namedPointsOnly = false;
    SketchMarks marks;
};

// Lays the sketch out in `frame`. Without a view the whole traverse is fitted into the frame (at a
// usual map scale when the style asks for one); with one, the map is that view. The record must be
// complete. FileError when the record's stations cannot be read.
SketchLayout LayoutSketch(const ComputationRecord& record, const Rect& frame, const SketchStyle& style,
                          const TextMeasure& measure, const std::optional<MapView>& view = std::nullopt,
                          const SketchOptions& options = {});

// The captions of the misclosure: the one the statement's summary judges, in its words and figures
// ("f абс. = … после исправления углов"), and how the layout's vector is drawn ("Вектор невязки увеличен
// в N раз …"; the layout must have a vector).
std::string JudgedMisclosureCaption(const ComputationRecord& record, std::string_view decimal);
std::string MisclosureVectorCaption(const SketchLayout& layout, std::string_view decimal);

// The view that fits the traverse into the frame (what LayoutSketch uses without one).
MapView FitView(const ComputationRecord& record, const Rect& frame, const SketchStyle& style,
                const TextMeasure& measure);

// Draws the layout: the legend with its key, the lines, the symbols and the names.
void DrawSketch(const SketchLayout& layout, const ComputationRecord& record, const SketchStyle& style,
                Canvas& canvas);

// Texts of the drawing.
inline constexpr const char* kSketchTitle = "Схема теодолитного хода";
inline constexpr const char* kNorthLetter = "С";
inline constexpr const char* kKeyControlPoint = "исходный пункт";
inline constexpr const char* kKeyTraversePoint = "точка хода";
inline constexpr const char* kKeyDirection = "направление ориентирования";
inline constexpr const char* kKeyMisclosure = "вектор невязки f абс.";
inline constexpr const char* kKeySuspect = "вероятная ошибка";

} // namespace kvlin
