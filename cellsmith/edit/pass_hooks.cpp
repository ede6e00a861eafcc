/*
 * Holds one process-wide pointer to the hooks; the table must outlive its use.
 */
#include "cellsmith/edit/pass_hooks.h"

namespace cellsmith {
namespace {

const PassHooks* gHooks = nullptr;

}  // namespace

void SetPassHooks(const PassHooks* hooks) { gHooks = hooks; }

const PassHooks* CurrentPassHooks() { return gHooks; }

}  // namespace cellsmith
