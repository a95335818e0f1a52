# Writes a C++ file that holds the page frame and the page's script as text:
#   cmake -DFRAME=page.html -DSCRIPT=page.js -DOUT=page_sources.cpp -P embed_text.cmake
set(delimiter "kivo_page")
function(raw_literal path variable)
  file(READ "${path}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path} holds the end mark of its literal")
  endif()
  set(${variable} "R\"${delimiter}(${text})${delimiter}\"" PARENT_SCOPE)
endfunction()
raw_literal("${FRAME}" frame)
raw_literal("${SCRIPT}" script)
file(WRITE "${OUT}.new" "// Made by export/page/embed_text.cmake from page.html and page.js.\n\
#include \"export/page/page_sources.h\"\n\
namespace kivo {\n\
const std::string_view PageFrame = ${frame};\n\
const std::string_view PageScript = ${script};\n\
}  // namespace kivo\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
