/*
 * Logs stream failures that no subscriber handles.
 */
#include "rx/Observable.h"

#include "engine/log/Log.h"

namespace rx::detail {

// TerminalStage::Fail calls this, already disposed, when onError is empty.
void ReportUnhandledError(const Error& error) { engine::Log::Error("Unhandled stream error: " + error.message); }

}  // namespace rx::detail
