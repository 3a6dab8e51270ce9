#pragma once
// A copy that failed, told in the words of the report being made, with the file layer's own report
// (what failed and why) as the detail lines.
#include "core/text/errors.h"

#include <string>

namespace kvlin {

inline UserError CopyFailure(const std::string& text, const FileError& cause) {
    return UserError(text, MessageOf(cause));
}

} // namespace kvlin
