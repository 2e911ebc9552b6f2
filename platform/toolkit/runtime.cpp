// The toolkit's life in the process: what the application object installs at start (the text
// renderer, the pacing flush) and takes down before Qt goes.
#include <QApplication>

#include "platform/system/pacing.h"
#include "platform/toolkit/toolkit_p.h"

namespace toolkit_detail {

void InstallToolkit() {
    InstallTextRenderer();
    SetPacingFlush(&FlushPendingRepaints);
}

// Windows may outlive the application object (global windows): their widgets go now, while
// Qt is still there; the windows themselves stay usable without widgets.
void ShutDownToolkit() {
    ShutDownHelp();
    for (Form* f : Forms()) {
        for (Timer* t : Access::timers(*f)) Access::dropTimer(*t);
        Access::dropNatives(*f);
    }
    ClearPaints();
    ClearPointers();
    SetPacingFlush(nullptr);
    RemoveTextRenderer();
}

}  // namespace toolkit_detail
