# Build-time programs (packers, generators) must run on the build machine. In the
# cross build they come from a native build of tools/ inside this build folder.
#
#   tarvo_native_tool(VAR name)  sets VAR to the program's path and VAR_DEPENDS to what
#                                a custom command must depend on to have it built.
#
# Every build-time program is listed here, so that the cross build knows what the
# native build produces.
set(TARVO_NATIVE_TOOLS
  unzipper
  about_rtf
  payload_packer
  sample_payload
  form_compiler
  pack_installer
)

if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(TARVO_NATIVE_TOOLS_DIR ${CMAKE_BINARY_DIR}/native-tools)
  set(byproducts)
  foreach(tool ${TARVO_NATIVE_TOOLS})
    list(APPEND byproducts ${TARVO_NATIVE_TOOLS_DIR}/bin/${tool})
  endforeach()
  ExternalProject_Add(native_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${TARVO_NATIVE_TOOLS_DIR}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DTARVO_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release -DTARVO_WERROR=${TARVO_WERROR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${TARVO_NATIVE_TOOLS_DIR}
    BUILD_BYPRODUCTS ${byproducts}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON
  )
endif()

function(tarvo_native_tool var name)
  if(CMAKE_CROSSCOMPILING)
    set(${var} ${TARVO_NATIVE_TOOLS_DIR}/bin/${name} PARENT_SCOPE)
    set(${var}_DEPENDS native_tools ${TARVO_NATIVE_TOOLS_DIR}/bin/${name} PARENT_SCOPE)
  else()
    set(${var} $<TARGET_FILE:${name}> PARENT_SCOPE)
    set(${var}_DEPENDS ${name} PARENT_SCOPE)
  endif()
endfunction()
