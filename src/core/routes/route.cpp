/*
 * Shows the note behind unfilled routes, and sends a screen record without an enter function to
 * the home screen.
 */
#include "core/routes/route.h"

#include "core/routes/home.h"
#include "core/toast.h"
#include "core/util.h"

namespace velmora {

void showNotAvailable() { CommonNote(Util::getLan("NOT_AVAILABLE"), NoteType::unique); }

void ScreenRecord::enter() const {
    if (_enter) {
        _enter();
    } else {
        use<HomeRoutes>().MainLayer.enter();
    }
}

}  // namespace velmora
