/*
 * Defines the two process-wide records that sys.h declares extern.
 */
#include "data/utilitarios/sys.h"

namespace lumo {

TRegistroSys TSys;
TParametrosDuplic ParametrosDuplic;

}  // namespace lumo
