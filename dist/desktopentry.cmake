# Run at install time: writes the menu entry for the folder the files really
# went to (known only now, cmake --install --prefix may change it).
set(dir "${CMAKE_INSTALL_PREFIX}")
file(READ "${CMAKE_CURRENT_LIST_DIR}/brevimo.desktop.in" text)

# Exec holds a quoted argument: \ " ` $ take a backslash, % is doubled; then,
# as in every value, each backslash is written twice.
set(exec "${dir}/brevimo")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\\" "\\\\" plain "${dir}")

string(REPLACE "@BREVIMO_EXEC@" "${exec}" text "${text}")
string(REPLACE "@BREVIMO_DIR@" "${plain}" text "${text}")
set(out "$ENV{DESTDIR}${dir}/share/applications/brevimo.desktop")
message(STATUS "Installing: ${out}")
file(WRITE "${out}" "${text}")
