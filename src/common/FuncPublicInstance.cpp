/*
 * Gives the one FuncPublic held as a singleton by the current runtime.
 */
#include "common/FuncPublic.h"
#include "kit/Runtime.h"

FuncPublic& FuncPublic::SharedFuncPublic() {
    return kit::Runtime::current().singleton<FuncPublic>();
}
