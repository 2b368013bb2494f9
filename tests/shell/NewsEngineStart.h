#pragma once

// For a test that opens the news centre: the browser engine's scheme is registered, and its
// start settled, before the application object is made.

#include "shell/NewsEngine.h"
#include "support/TestMain.h"

static const int ravstatNewsEnginePrepared = ravstat::test::runBeforeApplication(&shell::prepareNewsEngine);
