#pragma once
// A copy that failed, told in the words of the report being made, with the file layer's own report
// (what failed and why) as the detail lines.
#include "core/text/errors.h"

#include <string>

namespace kvlin {

inline UserError CopyFailure(const std::string& text, const FileError& cause) {
    std::string detail = cause.what();
    if (!cause.detail().empty())
        detail.append("\r\n").append(cause.detail());
    return UserError(text, std::move(detail));
}

} // namespace kvlin
