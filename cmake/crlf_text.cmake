# cmake -DINPUT=<file> -DOUTPUT=<file> -P crlf_text.cmake
# Copies a text file with CR LF line ends, as Notepad and every other
# Windows program reads text.
file(READ ${INPUT} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
