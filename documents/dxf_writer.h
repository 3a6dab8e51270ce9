#pragma once
// The tags of a drawing exchange file (DXF, ASCII): a group code on one line, its value on the next, each
// line ending with CR LF as every text file of the program. Texts are written in the ANSI_1251 code page
// (DxfText), numbers with a decimal point whatever the locale, handles in hexadecimal.
#include "core/text/line_streams.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kvlin {

// The group codes the program writes, by what they mean where it writes them: one code means different
// things in different objects (40 is a text's height, a circle's radius, a paper margin), hence the
// aliases.
enum class DxfCode : int {
    Structure = 0, // SECTION, ENDSEC, TABLE, ENDTAB, an entity's or object's type, EOF
    Value = 1,     // a text's or attribute's value, a header variable's text, a layout's name
    Name = 2,      // of a section, a table, a table record, a block; an attribute's tag; a plot device
    OtherText = 3, // a block's name again, an attribute's prompt, a font file, a dictionary key
    BigFont = 4,
    PaperSize = 4,
    Handle = 5,
    Linetype = 6,
    PlotViewName = 6,
    TextStyle = 7,
    PlotStyleSheet = 7,
    Layer = 8,
    Variable = 9, // a header variable's name

    // Points: x, y and z of the primary point and of the others an object has.
    X = 10,
    Y = 20,
    Z = 30,
    EndX = 11, // a line's end, a solid's second corner, a viewport's or layout's upper right corner
    EndY = 21,
    EndZ = 31,
    ThirdX = 12, // a solid's corners
    ThirdY = 22,
    ThirdZ = 32,
    FourthX = 13,
    FourthY = 23,
    FourthZ = 33,
    ViewCentreX = 12,
    ViewCentreY = 22,
    InsertionBaseX = 12,
    InsertionBaseY = 22,
    InsertionBaseZ = 32,
    SnapBaseX = 13,
    SnapBaseY = 23,
    UcsOriginX = 13,
    UcsOriginY = 23,
    UcsOriginZ = 33,
    SnapSpacingX = 14,
    SnapSpacingY = 24,
    ExtentMinX = 14,
    ExtentMinY = 24,
    ExtentMinZ = 34,
    GridSpacingX = 15,
    GridSpacingY = 25,
    ExtentMaxX = 15,
    ExtentMaxY = 25,
    ExtentMaxZ = 35,
    ViewDirectionX = 16,
    ViewDirectionY = 26,
    ViewDirectionZ = 36,
    UcsXAxisX = 16,
    UcsXAxisY = 26,
    UcsXAxisZ = 36,
    ViewTargetX = 17,
    ViewTargetY = 27,
    ViewTargetZ = 37,
    UcsYAxisX = 17,
    UcsYAxisY = 27,
    UcsYAxisZ = 37,

    // Reals.
    TextHeight = 40,
    Radius = 40,
    FixedHeight = 40,
    ViewHeight = 40,
    PatternLength = 40,
    LeftMargin = 40,
    WidthFactor = 41,
    AspectRatio = 41,
    BottomMargin = 41,
    LastHeight = 42,
    LensLength = 42,
    Bulge = 42,
    RightMargin = 42,
    ConstantWidth = 43,
    FrontClip = 43,
    TopMargin = 43,
    BackClip = 44,
    PaperWidth = 44,
    PaperHeight = 45,
    PlotOriginX = 46,
    PlotOriginY = 47,
    WindowLowerLeftX = 48,
    WindowLowerLeftY = 49,
    Angle = 50,
    TwistAngle = 51,
    WindowUpperRightX = 140,
    WindowUpperRightY = 141,
    PrintScaleNumerator = 142,
    PrintScaleDenominator = 143,
    Elevation = 146,
    UnitFactor = 147,
    PaperImageOriginX = 148,
    PaperImageOriginY = 149,

    // Integers.
    Colour = 62,
    AttributesFollow = 66,
    PaperSpace = 67,
    Flags = 70,
    TextGeneration = 71,
    ViewMode = 71,
    TabOrder = 71,
    LinetypeAlignment = 72,
    CircleZoom = 72,
    PlotPaperUnits = 72,
    DashCount = 73,
    FastZoom = 73,
    PlotRotation = 73,
    UcsIcon = 74,
    PlotType = 74,
    SnapOn = 75,
    StandardScale = 75,
    GridOn = 76,
    UcsOrthographicType = 76,
    SnapStyle = 77,
    SnapIsopair = 78,
    VertexCount = 90,
    Cloning = 281,

    // Structure and references.
    Subclass = 100,
    ControlString = 102,  // {ACAD_REACTORS ... }
    DimStyleHandle = 105, // a dimension style record's handle
    Owner = 330,
    LayoutPointer = 340,
    DictionaryEntry = 350,
};

class DxfWriter {
public:
    explicit DxfWriter(LineSink& out) : out_(out) {}

    // A text in the drawing's code page.
    void text(DxfCode code, std::string_view utf8);
    void integer(DxfCode code, long long value);
    // A real number with `decimals` digits after the point.
    void real(DxfCode code, double value, int decimals);
    void handle(DxfCode code, std::uint64_t handle);
    // The primary point (10, 20, 30), and the second one (11, 21, 31).
    void point(double x, double y, int decimals);
    void endPoint(double x, double y, int decimals);

private:
    void code(DxfCode code);

    LineSink& out_;
    std::string line_;
};

} // namespace kvlin
