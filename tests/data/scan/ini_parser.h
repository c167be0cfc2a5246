/*
 * ini_parser.h - a small reader for INI configuration files.
 *
 * The parser calls back once per key; sections and keys are handed over
 * as they stand in the file, without any change of encoding.
 */
#ifndef INI_PARSER_H
#define INI_PARSER_H

#include <stddef.h>
#include <stdio.h>

#define INI_VERSION_MAJOR 1
#define INI_VERSION_MINOR 4
#define INI_VERSION ((INI_VERSION_MAJOR << 8) | INI_VERSION_MINOR)

#if defined(_WIN32) && defined(INI_SHARED)
#  ifdef INI_BUILDING
#    define INI_API __declspec(dllexport)
#  else
#    define INI_API __declspec(dllimport)
#  endif
#else
#  define INI_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Limits of one line and of one name. */
#define INI_MAX_LINE 200
#define INI_MAX_NAME 50

typedef struct ini_file ini_file;   /* opaque */

typedef enum ini_error {
    INI_OK = 0,
    INI_ERR_OPEN,       /* the file cannot be opened */
    INI_ERR_SYNTAX,     /* a line is neither a section nor a key */
    INI_ERR_MEMORY
} ini_error;

typedef struct ini_options {
    char comment_chars[8];      /* ";#" unless set */
    int allow_multiline;
    int stop_on_first_error;
#ifdef INI_USE_STACK
    char line_buffer[INI_MAX_LINE];
#endif
} ini_options;

/* Called for each key: nonzero goes on, zero stops the parse. */
typedef int (*ini_handler)(void* user, const char* section,
                           const char* name, const char* value);

extern const ini_options ini_default_options;

INI_API int ini_parse(const char* filename, ini_handler handler, void* user);
INI_API int ini_parse_file(FILE* file, ini_handler handler, void* user);
INI_API int ini_parse_string(const char* text, ini_handler handler,
                             void* user);
INI_API ini_file* ini_open(const char* filename, const ini_options* options);
INI_API const char* ini_get(const ini_file* ini, const char* section,
                            const char* name, const char* fallback);
INI_API void ini_close(ini_file* ini);
INI_API const char* ini_error_text(ini_error error);

#ifdef __cplusplus
}
#endif

#endif /* INI_PARSER_H */
