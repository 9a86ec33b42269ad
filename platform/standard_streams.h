#ifndef GAGWIRE_PLATFORM_STANDARD_STREAMS_H_
#define GAGWIRE_PLATFORM_STANDARD_STREAMS_H_

#include <string_view>

namespace gagwire {

// Makes the standard streams safe to use before anything else is opened:
// a closed standard descriptor gets the null device, so no file the run
// opens can take its number and receive text meant for the stream, and a
// write to a reader that went away fails instead of ending the process.
void prepare_standard_streams();

// Writes `bytes` to standard output as they are, at once. Tells whether
// every byte was written, for an answer that is all the program does.
bool write_standard_output(std::string_view bytes);

enum class StandardStream { kOutput, kError };

// Writes `text`, UTF-8 whose lines end in LF, to `stream` at once as the
// host's text: every LF as the host's line end (CR LF on Windows), and on
// a Windows console as the characters it spells, whatever the console's
// code page. Elsewhere the bytes go out as UTF-8. Returns false when the
// stream did not take all of it.
bool write_standard_text(StandardStream stream, std::string_view text);

// Ends the process as a filter does whose standard output lost its reader
// (`gagwire-admin find ... | head`), when that is how a write to standard
// output failed: on POSIX by the signal SIGPIPE with its default action,
// which the shell expects of a pipeline's filter; on Windows, which has no
// such signal, with exit status `status` and no message. Returns only
// when the failure was another, or when the process was started with
// SIGPIPE ignored, as a filter then reports the failed write.
void end_if_reader_gone(int status);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_STANDARD_STREAMS_H_
