// libcups, loaded when the drawn road first talks to the spooler rather than at
// start: the program is not linked with it, so it starts without the library and
// the score of libraries that come with it (TLS, Kerberos, Avahi), which would
// otherwise all be loaded, relocated and initialised before main() on every start.
// Each function the printers layer calls is defined here under its own name and
// passes its call on to the library's, found once.
#include <cups/cups.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

void* Symbol(const char* name)
{
    static void* const library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    void* symbol = library ? dlsym(library, name) : nullptr;
    if (!symbol) {
        // As a missing library would have stopped the start, a missing one stops here.
        const char* why = dlerror();
        std::fprintf(stderr, "kelvane: libcups.so.2 (%s) cannot be loaded: %s\n", name, why ? why : "not found");
        std::abort();
    }
    return symbol;
}

}  // namespace

#define CUPS_REAL(name) (*reinterpret_cast<decltype(&::name)>([] { \
    static void* const symbol = Symbol(#name);                        \
    return symbol;                                                    \
}()))

extern "C" {

int cupsAddOption(const char* name, const char* value, int num_options, cups_option_t** options)
{
    return CUPS_REAL(cupsAddOption)(name, value, num_options, options);
}

ipp_status_t cupsCancelJob2(http_t* http, const char* name, int job_id, int purge)
{
    return CUPS_REAL(cupsCancelJob2)(http, name, job_id, purge);
}

int cupsCreateJob(http_t* http, const char* name, const char* title, int num_options, cups_option_t* options)
{
    return CUPS_REAL(cupsCreateJob)(http, name, title, num_options, options);
}

ipp_t* cupsDoRequest(http_t* http, ipp_t* request, const char* resource)
{
    return CUPS_REAL(cupsDoRequest)(http, request, resource);
}

ipp_status_t cupsFinishDocument(http_t* http, const char* name)
{
    return CUPS_REAL(cupsFinishDocument)(http, name);
}

void cupsFreeJobs(int num_jobs, cups_job_t* jobs) { CUPS_REAL(cupsFreeJobs)(num_jobs, jobs); }

void cupsFreeOptions(int num_options, cups_option_t* options) { CUPS_REAL(cupsFreeOptions)(num_options, options); }

int cupsGetJobs2(http_t* http, cups_job_t** jobs, const char* name, int myjobs, int whichjobs)
{
    return CUPS_REAL(cupsGetJobs2)(http, jobs, name, myjobs, whichjobs);
}

const char* cupsLastErrorString(void) { return CUPS_REAL(cupsLastErrorString)(); }

http_status_t cupsStartDocument(http_t* http, const char* name, int job_id, const char* docname, const char* format,
                                int last_document)
{
    return CUPS_REAL(cupsStartDocument)(http, name, job_id, docname, format, last_document);
}

const char* cupsUser(void) { return CUPS_REAL(cupsUser)(); }

http_status_t cupsWriteRequestData(http_t* http, const char* buffer, size_t length)
{
    return CUPS_REAL(cupsWriteRequestData)(http, buffer, length);
}

ipp_attribute_t* ippAddString(ipp_t* ipp, ipp_tag_t group, ipp_tag_t value_tag, const char* name,
                              const char* language, const char* value)
{
    return CUPS_REAL(ippAddString)(ipp, group, value_tag, name, language, value);
}

ipp_attribute_t* ippAddStrings(ipp_t* ipp, ipp_tag_t group, ipp_tag_t value_tag, const char* name, int num_values,
                               const char* language, const char* const* values)
{
    return CUPS_REAL(ippAddStrings)(ipp, group, value_tag, name, num_values, language, values);
}

void ippDelete(ipp_t* ipp) { CUPS_REAL(ippDelete)(ipp); }

ipp_attribute_t* ippFirstAttribute(ipp_t* ipp) { return CUPS_REAL(ippFirstAttribute)(ipp); }

ipp_tag_t ippGetGroupTag(ipp_attribute_t* attr) { return CUPS_REAL(ippGetGroupTag)(attr); }

int ippGetInteger(ipp_attribute_t* attr, int element) { return CUPS_REAL(ippGetInteger)(attr, element); }

const char* ippGetName(ipp_attribute_t* attr) { return CUPS_REAL(ippGetName)(attr); }

const char* ippGetString(ipp_attribute_t* attr, int element, const char** language)
{
    return CUPS_REAL(ippGetString)(attr, element, language);
}

ipp_t* ippNewRequest(ipp_op_t op) { return CUPS_REAL(ippNewRequest)(op); }

ipp_attribute_t* ippNextAttribute(ipp_t* ipp) { return CUPS_REAL(ippNextAttribute)(ipp); }

}  // extern "C"
