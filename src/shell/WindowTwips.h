#pragma once

// The shell's windows place their controls with the twips helpers of the platform.

#include "platform/WindowTwips.h"

namespace shell {

using platform::twipsRect;
using platform::twipsSize;

} // namespace shell
