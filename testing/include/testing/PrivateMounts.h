#pragma once
// Mounts of the test's own, in a user namespace of its own where a plain user
// may mount: what lets a test put a new pseudo-terminal under an old path, as
// the kernel gives a device that comes back its old name.
#include <string>

// Call before any thread starts; false where the system allows no such namespace.
bool EnterPrivateMounts();
// The device at source appears at target, a new file.
bool BindFile(const std::string &source, const std::string &target);
// What BindFile put at target goes, and target with it.
bool Unbind(const std::string &target);
