// What a caught exception says, for a message box or a line on stderr. Plain C++: the window,
// the platform and the demos all report errors this way.
#pragma once
#include <exception>
#include <string>

// The text of a std::exception (the application's Exception is one); `unknown` for anything else.
inline std::string ExceptionMessage(std::exception_ptr e, const std::string& unknown = "")
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
    }
    return unknown;
}
