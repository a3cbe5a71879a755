/*
 * Sets up a device provider over its own sysfs and lock folders and puts it to use.
 */
#include "testing/ScopedPosixDevices.h"

ScopedPosixDevices::ScopedPosixDevices() : provider_(sysfs_.path(), locks_.path()), use_(provider_) {}
