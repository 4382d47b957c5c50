/*
 * InstallFeatures copies the given table over the one Features returns.
 */
#include "FeatureHooks.h"

namespace {

FeatureHooks Installed;

} // namespace

const FeatureHooks& Features() {
    return Installed;
}

void InstallFeatures(const FeatureHooks& hooks) {
    Installed = hooks;
}
