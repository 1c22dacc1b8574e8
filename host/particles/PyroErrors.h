#pragma once

#include <stdexcept>
#include <string>

namespace host
{

// The kit's exception: every failure of the library, a file or the graphics device.
class PyroException : public std::runtime_error
{
public:
    explicit PyroException(const std::string& text) : std::runtime_error(text) {}
};

// A read that got fewer bytes than it asked for.
class PyroArchiveException : public PyroException
{
public:
    using PyroException::PyroException;
};

// The graphics device refused something the library cannot run without.
class PyroGraphicsException : public PyroException
{
public:
    using PyroException::PyroException;
};

} // namespace host
