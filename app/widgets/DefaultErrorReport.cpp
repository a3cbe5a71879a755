/*
 * Adds a full stop after a last byte of higher value, Cyrillic letters included thanks to the
 * unsigned cast.
 */
#include "app/widgets/DefaultErrorReport.h"

std::string DefaultErrorReportText(const std::string &message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}
