#include "data/utilitarios/sys.h"

namespace lumo {

TRegistroSys TSys;

}  // namespace lumo
