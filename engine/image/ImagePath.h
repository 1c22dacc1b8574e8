#pragma once

// Small path helpers shared by the image and sprite loaders. Paths use either separator.

#include <cstring>
#include <string>

inline size_t imgPathLastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

// Where the extension's dot is, or npos when the file name part has none.
inline size_t imgPathExtensionDot(const std::string& path)
{
    size_t dot = path.rfind('.');
    size_t sep = imgPathLastSeparator(path);
    return dot == std::string::npos || (sep != std::string::npos && dot < sep) ? std::string::npos : dot;
}

// The extension after the last dot of the file name part, without the dot.
inline std::string imgPathExtension(const std::string& path)
{
    size_t dot = imgPathExtensionDot(path);
    return dot == std::string::npos ? "" : path.substr(dot + 1);
}

// The path without its extension.
inline std::string imgPathStem(const std::string& path)
{
    size_t dot = imgPathExtensionDot(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

// The path with its extension replaced (or added).
inline std::string imgPathWithExtension(const std::string& path, const char* extension)
{
    return imgPathStem(path) + "." + extension;
}

// Whether the path's extension is `ext` (given in lower case), ASCII letters in any case.
inline bool imgPathHasExtension(const std::string& path, const char* ext)
{
    std::string own = imgPathExtension(path);
    if (own.size() != std::strlen(ext))
        return false;
    for (size_t i = 0; i < own.size(); ++i)
    {
        char c = own[i] >= 'A' && own[i] <= 'Z' ? char(own[i] - 'A' + 'a') : own[i];
        if (c != ext[i])
            return false;
    }
    return true;
}
