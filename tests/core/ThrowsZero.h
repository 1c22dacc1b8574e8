#pragma once

// True when f throws the plain integer 0, the way every runtime failure is reported.
template <class F> bool ThrowsZero(F f)
{
    try
    {
        f();
    }
    catch (int e)
    {
        return e == 0;
    }
    catch (...)
    {
        return false;
    }
    return false;
}
