#pragma once

// The template manager's own clipboard: copied or cut rows of its class grid, kept for as
// long as the program runs. Nothing is written when rows are cut; a cut's rows leave their
// template when they are pasted.

#include "templates/TemplateStore.h"

#include <QList>
#include <QStringList>

struct TemplateClip
{
    // One row per copied grid row: column 1 the class name, then one cell per scheme column
    // "scheme code|ranges text", the last one the class code.
    QList<QStringList> rows;
    bool filled = false;
    bool copyMode = true;
    QString templateNo;

    // The rows as the store pastes them.
    QList<ClipRow> clipRows() const;
};

TemplateClip &TemplateClipboard();
