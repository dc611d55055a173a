#include "transfer/TransferState.h"

#include "transfer/Compilier_R1.h"

namespace kelmora {

TransferState& transfer() {
    static TransferState s;
    return s;
}

void resetTransferState() {
    transfer() = TransferState{};
}

TransferHooks& transferHooks() {
    static TransferHooks h;
    return h;
}

void resetTransferHooks() {
    transferHooks() = TransferHooks{};
}

void checkTransferWiring(WiringCheck& check) {
    check.need(transferHooks().jobDialog != nullptr, "transfer.jobDialog");
    check.need(transferHooks().r23Jobs != nullptr, "transfer.r23Jobs");
}

// The images live here, apart from the compilers, so that resetting them needs nothing else.
R1Images& r1Images() {
    static R1Images images;
    return images;
}

void resetR1Images() {
    r1Images() = R1Images{};
}

} // namespace kelmora
