// The platform object that Quor::Init stores and every platform operation uses.
#include "quor.h"

namespace {
QuorSystem *systemObject = nullptr;
}

QuorSystem *Quor::GetSystem() { return systemObject; }

void Quor::SetSystem(QuorSystem *system) { systemObject = system; }
