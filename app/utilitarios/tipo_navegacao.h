#pragma once

namespace lumo {

// The mode of the main window and of editor windows.
enum TTipoNavegacao { tnInserindo, tnEditando };

}  // namespace lumo
