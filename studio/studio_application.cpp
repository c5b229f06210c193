#include "studio/studio_application.h"

#include <new>

namespace hintloom {

bool StudioApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // The memory the handler took is given back as it unwinds, so that the message can be
        // shown.
        if (outOfMemory) outOfMemory();
        return false;
    }
}

}  // namespace hintloom
