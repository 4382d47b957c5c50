// One step of the start-up or the shutdown: a failure is reported and the
// next step runs.
#pragma once

#include "Dialogs.h"

#include <exception>

template <typename Step> void RunStep(Step step) {
    try {
        step();
    } catch (const std::exception& e) {
        Dialogs::ShowFailure(&e);
    } catch (...) {
        Dialogs::ShowFailure(nullptr);
    }
}
