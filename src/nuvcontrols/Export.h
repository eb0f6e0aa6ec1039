#pragma once
/// @file
/// NUV_API marks what the library exports: the classes and functions of the installed
/// headers. The library is compiled with hidden visibility, so a shared build exports
/// only these and keeps its internal functions out of its symbol table; a static build
/// links the same way either way.

#if defined(__GNUC__) || defined(__clang__)
/// Exported from libnuvcontrols (default visibility), on a class or a function declaration.
#define NUV_API __attribute__((visibility("default")))
#else
#define NUV_API
#endif
