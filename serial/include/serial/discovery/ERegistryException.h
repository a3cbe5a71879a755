#pragma once
#include <stdexcept>
#include <string>

// Raised by the registry reader; what() is the message the user is shown.
class ERegistryException : public std::runtime_error {
public:
    explicit ERegistryException(const std::string &message) : std::runtime_error(message) {}
};
