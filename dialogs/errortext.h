#pragma once

#include <QString>

#include <exception>

// The calculator's exceptions carry their whole message, NULs included (a pasted field text
// may hold one); what() would end at the first. Other exceptions read as the platform reads
// them.
QString CalcExceptionMessage(const std::exception &e);

// Makes the default exception display read messages through CalcExceptionMessage.
void InstallCalcMessageReader();
