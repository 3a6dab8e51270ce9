#pragma once
// The sign-off details as the form's fields hold them now, untrimmed: what every statement prints.
#include "app/workbench.h"
#include "reports/sign_off_details.h"

namespace kvlin {

SignOffDetails SignOffDetailsInForm(const Workbench& w);

} // namespace kvlin
