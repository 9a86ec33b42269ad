# cmake -DINPUT=<file> -DOUTPUT=<file> [-DBOM=ON] [-DTRIM=ON] -P crlf_text.cmake
# Copies a text file with CR LF line ends, as Notepad and every other
# Windows program reads text. With BOM, the copy starts with UTF-8's byte
# order mark, by which Notepad on every Windows version knows UTF-8 text.
# With TRIM, the blank lines at its start and end are left out, and it ends
# with one line end.
file(READ ${INPUT} text)
string(REPLACE "\r\n" "\n" text "${text}")
if(TRIM)
  string(REGEX REPLACE "^\n+" "" text "${text}")
  string(REGEX REPLACE "\n+$" "\n" text "${text}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
if(BOM)
  string(ASCII 239 187 191 mark)
  set(text "${mark}${text}")
endif()
file(WRITE ${OUTPUT} "${text}")
