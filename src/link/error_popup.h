#pragma once

namespace velmora {

/// Tells the player why the server refused a request.
void showErrorPopup(int code);

}  // namespace velmora
