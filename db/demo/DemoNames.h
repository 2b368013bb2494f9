#pragma once

// Names of people for the demo's authors and readers.

#include "db/demo/DemoRandom.h"

#include <QString>

namespace db::demo {

// A Chinese name: a surname and one or two characters.
QString chineseName(DemoRandom &random);
// "Smith, John"
QString westernName(DemoRandom &random);

} // namespace db::demo
