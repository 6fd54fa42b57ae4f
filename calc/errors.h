#pragma once

#include <memory>
#include <stdexcept>
#include <string>

// The failures a calculation can report. Their messages are shown to the user as they stand.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string &message)
        : std::runtime_error(message), FMessage(std::make_shared<const std::string>(message)) {}

    // The whole message. what() ends at the first NUL, and a field's text may hold one.
    const std::string &Message() const { return *FMessage; }

private:
    // Shared, so that copying a thrown exception cannot throw.
    std::shared_ptr<const std::string> FMessage;
};

// Text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};
