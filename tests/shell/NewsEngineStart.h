#pragma once

// For a test that opens the news centre: the browser engine's start is settled before the
// application object is made, and the browser's library is linked in (the program loads it
// from beside itself).

#include "shell/NewsEngine.h"
#include "shell/NewsPane.h"
#include "support/TestMain.h"

extern "C" NewsPane *ravstatCreateNewsPane(QWidget *parent);

static const int ravstatNewsEnginePrepared = ravstat::test::runBeforeApplication(&shell::prepareNewsEngine);
// a reference the linker keeps, so that the library is loaded with the test
static NewsPaneFactory volatile ravstatNewsBrowserLinked = &ravstatCreateNewsPane;
