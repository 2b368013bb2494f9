#pragma once

// The result flag that the small modal dialogs share: True after their OK, False after
// their Cancel (and after a close by the close box). The opener reads it right after the
// dialog has closed.
inline bool g_bDialogOK = false;
