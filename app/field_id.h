#pragma once
// The input fields of the window.
#include <array>
#include <optional>
#include <string_view>

namespace kvlin {

enum class FieldId {
    // catalogue entry and deletion
    pointName,
    pointX,
    pointY,
    pointH,
    deleteName,
    // tolerances read by the computation
    angleTolerance,
    absoluteTolerance,
    relativeTolerance,
    // statement entry panel
    startFirstName,
    startSecondName,
    startAngle,
    startDistance,
    traverseName,
    traverseAngle,
    traverseDistance,
    endFirstName,
    endAngle,
    endSecondName,
    // sign-off form
    object,
    location,
    customer,
    contractor,
    contract,
    instrumentSerial,
    coordinateSystem,
    heightSystem,
    computedBy,
    checkedBy,
};
inline constexpr int kFieldCount = 28;

struct FieldInfo {
    FieldId id;
    std::string_view name;
    std::string_view label; // the caption beside the field in the window; empty where it shares a row
    std::string_view initialText;
    bool availableAtStart;
    int maxLength; // characters that can be typed; 0 for no limit
};

const std::array<FieldInfo, kFieldCount>& AllFields();
const FieldInfo& InfoOf(FieldId id);
std::optional<FieldId> FieldByName(std::string_view name);

} // namespace kvlin
