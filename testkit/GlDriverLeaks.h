#pragma once
// Include from exactly one source file of a test program that opens OpenGL.
//
// The OpenGL driver's dynamic thread-local blocks can carry bounds the leak checker cannot walk
// (it then stops with a fatal error); thread-local storage is left out of its root set.
// What then looks unreferenced is the loader's, SDL's and (on X11) D-Bus's thread-local bookkeeping.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:add_to_global_resize\nleak:_dl_map_object_deps\nleak:libSDL2\nleak:libGLX\nleak:"
           "libEGL\nleak:libdbus\n";
}
#endif
