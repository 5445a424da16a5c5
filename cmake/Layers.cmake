# Every folder of the program is a layer, and a layer sees only the headers
# of the layers it links. fretolux_layer(TARGET [FOLDER]) gives TARGET an
# include root of its own in the build tree, holding links to its folder's
# headers under their source paths ("screen/console/console.h"), and makes it
# the target's public include directory. A target that does not link TARGET
# has no path to those headers, so an include from a lower layer into a
# higher one fails to compile.
function(fretolux_layer target)
  if(ARGC GREATER 1)
    set(folder ${ARGV1})
  else()
    set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  file(MAKE_DIRECTORY ${root}/${relative})
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${relative}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
