# quor_add_pictures: pictures turned into C arrays at build time, each by its
# own build step that runs the installed rastify (rastify::rastify) on the
# machine that builds. Comes with find_package(rastify).
#
#   quor_add_pictures(<target>
#                     [PICTURES <file>...]
#                     [DIRECTORY <folder> [PATTERNS <glob>...]]
#                     [SCALE <factor>]
#                     [PICTURE_SCALES <picture> <factor> [<picture> <factor>...]]
#                     [PICTURE_NAMES <picture> <name> [<picture> <name>...]]
#                     [HEADER <file name>]
#                     [OUTPUT_DIRECTORY <folder>])
#
# PICTURES        picture files (GIF, JPEG, PNG, BMP, ICO), relative to the
#                 current source folder.
# DIRECTORY       a folder whose pictures are all taken, those whose names match
#                 PATTERNS (default *.png *.gif *.jpg *.jpeg *.bmp *.ico, in
#                 either case); a picture added to it is found at the next build.
# SCALE           the factor for every picture (default 1), as rastify's -s.
# PICTURE_SCALES  the factor for single pictures, named by their path as given,
#                 or by their file name.
# PICTURE_NAMES   the array name of single pictures; by default each file's name
#                 without its extension made into a C identifier (my-logo.png:
#                 my_logo), as rastify suggests. Two pictures of one name are an
#                 error, naming both.
# HEADER          the header that declares every array (default pictures.h).
# OUTPUT_DIRECTORY where the generated files go (default <target>_pictures in
#                 the current build folder); it is added to the target's
#                 include path.
#
# The header declares each array, `extern const u16 name[];`, with its size as
# NAME_WIDTH and NAME_HEIGHT (the name in capitals), and defines u16 as
# uint16_t unless QUOR_HAVE_U16 is defined (a project with its own u16 defines
# that macro beside its typedef). The per-picture sources and headers are in
# the folder named after the header (pictures/logo.c, pictures/logo.h). The C
# is plain C99 and compiles as C++ too.
#
# Each picture is one build step that depends on the picture and on rastify:
# only changed pictures are converted again, and the steps run in parallel. A
# picture rastify cannot convert fails its step with rastify's one line naming
# it; rastify's warnings are shown.

# The C keywords rastify will not take as array names (converter/c_names.cpp).
set(_QUOR_PICTURES_C_KEYWORDS
  auto break case char const continue default do double else enum extern float for goto if inline
  int long register restrict return short signed sizeof static struct switch typedef union unsigned
  void volatile while alignas alignof bool constexpr false nullptr static_assert thread_local true
  typeof typeof_unqual _Alignas _Alignof _Atomic _BitInt _Bool _Complex _Decimal128 _Decimal32
  _Decimal64 _Generic _Imaginary _Noreturn _Static_assert _Thread_local)
set_property(GLOBAL PROPERTY QUOR_PICTURES_C_KEYWORDS "${_QUOR_PICTURES_C_KEYWORDS}")
unset(_QUOR_PICTURES_C_KEYWORDS)

# rastify's suggestion for a name: every character that cannot stand in a C
# identifier becomes '_', a leading digit gets "img_" before it, a keyword '_'
# after it; "image" for an empty name.
function(_quor_pictures_c_name text out)
  string(REGEX REPLACE "[^A-Za-z0-9_]" "_" name "${text}")
  get_property(keywords GLOBAL PROPERTY QUOR_PICTURES_C_KEYWORDS)
  if(name STREQUAL "")
    set(name image)
  elseif(name MATCHES "^[0-9]")
    set(name "img_${name}")
  endif()
  if(name IN_LIST keywords)
    set(name "${name}_")
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The index in `pictures` of the picture a PICTURE_SCALES or PICTURE_NAMES key
# names: by its path (relative to the current source folder) or its file name.
function(_quor_pictures_find target option key pictures out)
  get_filename_component(path "${key}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  list(FIND pictures "${path}" index)
  if(index LESS 0)
    set(matches "")
    set(i 0)
    foreach(picture IN LISTS pictures)
      get_filename_component(file "${picture}" NAME)
      if(file STREQUAL key)
        list(APPEND matches ${i})
      endif()
      math(EXPR i "${i} + 1")
    endforeach()
    list(LENGTH matches count)
    if(count EQUAL 1)
      set(index ${matches})
    elseif(count GREATER 1)
      message(FATAL_ERROR "quor_add_pictures(${target}): ${option} names '${key}', the file name of "
                          "${count} pictures: give its path")
    else()
      message(FATAL_ERROR "quor_add_pictures(${target}): ${option} names '${key}', which is not one of "
                          "the pictures")
    endif()
  endif()
  set(${out} ${index} PARENT_SCOPE)
endfunction()

function(quor_add_pictures target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIRECTORY;SCALE;HEADER;OUTPUT_DIRECTORY"
                        "PICTURES;PATTERNS;PICTURE_SCALES;PICTURE_NAMES")
  set(me "quor_add_pictures(${target})")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${me}: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "${me}: there is no target ${target}")
  endif()
  if(NOT TARGET rastify::rastify)
    message(FATAL_ERROR "${me}: rastify::rastify is not known here: call find_package(rastify) first")
  endif()
  set(number "^([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$")

  # The pictures, each once, by absolute path.
  set(pictures "")
  foreach(picture IN LISTS arg_PICTURES)
    get_filename_component(path "${picture}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND pictures "${path}")
  endforeach()
  if(DEFINED arg_DIRECTORY)
    get_filename_component(folder "${arg_DIRECTORY}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT IS_DIRECTORY "${folder}")
      message(FATAL_ERROR "${me}: the folder ${folder} does not exist")
    endif()
    set(patterns ${arg_PATTERNS})
    if(NOT patterns)
      set(patterns *.png *.gif *.jpg *.jpeg *.bmp *.ico *.PNG *.GIF *.JPG *.JPEG *.BMP *.ICO)
    endif()
    set(globs "")
    foreach(pattern IN LISTS patterns)
      list(APPEND globs "${folder}/${pattern}")
    endforeach()
    file(GLOB found LIST_DIRECTORIES false CONFIGURE_DEPENDS ${globs})
    list(SORT found)
    if(NOT found)
      message(FATAL_ERROR "${me}: the folder ${folder} holds no picture named ${patterns}")
    endif()
    list(APPEND pictures ${found})
  elseif(arg_PATTERNS)
    message(FATAL_ERROR "${me}: PATTERNS needs a DIRECTORY")
  endif()
  list(REMOVE_DUPLICATES pictures)
  if(NOT pictures)
    message(FATAL_ERROR "${me}: no pictures: give PICTURES or a DIRECTORY")
  endif()
  foreach(picture IN LISTS pictures)
    get_source_file_property(generated "${picture}" GENERATED)
    if(NOT EXISTS "${picture}" AND NOT generated)
      message(FATAL_ERROR "${me}: the picture ${picture} does not exist")
    endif()
  endforeach()

  # Scales and names, the defaults first.
  set(scale 1)
  if(DEFINED arg_SCALE)
    set(scale "${arg_SCALE}")
  endif()
  if(NOT scale MATCHES "${number}")
    message(FATAL_ERROR "${me}: SCALE ${scale} is not a number of 0 or more")
  endif()
  list(LENGTH pictures count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET pictures ${i} picture)
    set(scale_${i} "${scale}")
    get_filename_component(stem "${picture}" NAME_WLE)
    _quor_pictures_c_name("${stem}" name_${i})
  endforeach()
  foreach(option PICTURE_SCALES PICTURE_NAMES)
    list(LENGTH arg_${option} length)
    math(EXPR odd "${length} % 2")
    if(odd)
      message(FATAL_ERROR "${me}: ${option} takes pairs of a picture and a value")
    endif()
    while(arg_${option})
      list(POP_FRONT arg_${option} key value)
      _quor_pictures_find(${target} ${option} "${key}" "${pictures}" i)
      if(option STREQUAL "PICTURE_SCALES")
        if(NOT value MATCHES "${number}")
          message(FATAL_ERROR "${me}: the scale ${value} of ${key} is not a number of 0 or more")
        endif()
        set(scale_${i} "${value}")
      else()
        _quor_pictures_c_name("${value}" suggestion)
        if(NOT value STREQUAL suggestion)
          message(FATAL_ERROR "${me}: the name '${value}' given to ${key} is not a C identifier or is a "
                              "C keyword; try '${suggestion}'")
        endif()
        set(name_${i} "${value}")
      endif()
    endwhile()
  endforeach()

  # Two pictures of one name, in this call or an earlier one for the target,
  # and names whose size macros would be the same (Logo and logo: LOGO_WIDTH).
  get_property(known_names TARGET ${target} PROPERTY QUOR_PICTURE_NAMES)
  get_property(known_pictures TARGET ${target} PROPERTY QUOR_PICTURE_FILES)
  foreach(i RANGE ${last})
    list(GET pictures ${i} picture)
    string(TOUPPER "${name_${i}}" upper)
    set(j 0)
    foreach(other IN LISTS known_names)
      string(TOUPPER "${other}" other_upper)
      if(upper STREQUAL other_upper)
        list(GET known_pictures ${j} other_picture)
        if(other STREQUAL name_${i})
          set(why "would both be named '${other}'")
        else()
          set(why "would be named '${other}' and '${name_${i}}', whose sizes are both ${upper}_WIDTH and ${upper}_HEIGHT")
        endif()
        message(FATAL_ERROR "${me}: the pictures ${other_picture} and ${picture} ${why}: give one of them "
                            "another name with PICTURE_NAMES")
      endif()
      math(EXPR j "${j} + 1")
    endforeach()
    list(APPEND known_names "${name_${i}}")
    list(APPEND known_pictures "${picture}")
  endforeach()
  set_property(TARGET ${target} PROPERTY QUOR_PICTURE_NAMES "${known_names}")
  set_property(TARGET ${target} PROPERTY QUOR_PICTURE_FILES "${known_pictures}")

  # Where the files go.
  set(header pictures.h)
  if(DEFINED arg_HEADER)
    set(header "${arg_HEADER}")
  endif()
  if(NOT header MATCHES "^[^/\\\\]+$")
    message(FATAL_ERROR "${me}: HEADER ${header} must be a file name (OUTPUT_DIRECTORY says where it goes)")
  endif()
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_pictures")
  if(DEFINED arg_OUTPUT_DIRECTORY)
    get_filename_component(output "${arg_OUTPUT_DIRECTORY}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  get_filename_component(header_stem "${header}" NAME_WE)
  set(parts "${output}/${header_stem}")
  get_property(headers TARGET ${target} PROPERTY QUOR_PICTURE_HEADERS)
  if("${output}/${header}" IN_LIST headers)
    message(FATAL_ERROR "${me}: ${output}/${header} is made by an earlier call already: give this one "
                        "another HEADER")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY QUOR_PICTURE_HEADERS "${output}/${header}")
  file(MAKE_DIRECTORY "${parts}")

  # One step for each picture.
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QuorConvertPicture.cmake")
  set(sources "")
  set(includes "")
  foreach(i RANGE ${last})
    list(GET pictures ${i} picture)
    set(name "${name_${i}}")
    file(RELATIVE_PATH label "${CMAKE_CURRENT_SOURCE_DIR}" "${picture}")
    if(label MATCHES "^\\.\\./")
      set(label "${picture}")
    endif()
    add_custom_command(
      OUTPUT "${parts}/${name}.c" "${parts}/${name}.h"
      COMMAND "${CMAKE_COMMAND}" "-DRASTIFY=$<TARGET_FILE:rastify::rastify>" "-DPICTURE=${picture}"
              "-DLABEL=${label}" "-DNAME=${name}" "-DSCALE=${scale_${i}}" "-DSOURCE=${parts}/${name}.c"
              "-DHEADER=${parts}/${name}.h" -P "${script}"
      # The script leaves no source when rastify failed: this fails the step
      # then, without a word of its own (rastify's line has said why).
      COMMAND "${CMAKE_COMMAND}" -E compare_files "${parts}/${name}.c" "${parts}/${name}.c"
      DEPENDS "${picture}" rastify::rastify "${script}"
      WORKING_DIRECTORY "${parts}"
      COMMENT "Converting picture ${label} to ${name}"
      VERBATIM)
    list(APPEND sources "${parts}/${name}.c" "${parts}/${name}.h")
    string(APPEND includes "#include \"${header_stem}/${name}.h\"\n")
  endforeach()

  string(TOUPPER "QUOR_PICTURES_${target}_${header_stem}_H" guard)
  string(REGEX REPLACE "[^A-Z0-9_]" "_" guard "${guard}")
  string(REPLACE "*/" "* /" comment_target "${target}")
  file(GENERATE OUTPUT "${output}/${header}" CONTENT
"/* ${header}: generated by quor_add_pictures(${comment_target}): do not edit.
   Each array holds the width, the height, then one RGB565 value per pixel
   with its two bytes exchanged, column by column from the left, each column
   from the bottom row up. NAME_WIDTH and NAME_HEIGHT give its size. u16 is
   uint16_t unless QUOR_HAVE_U16 is defined. */
#ifndef ${guard}
#define ${guard}

${includes}
#endif
")
  target_sources(${target} PRIVATE ${sources} "${output}/${header}")
  target_include_directories(${target} PUBLIC "${output}")
  # A project of C++ only compiles the arrays as C++.
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(NOT "C" IN_LIST languages)
    set_source_files_properties(${sources} PROPERTIES LANGUAGE CXX)
  endif()
endfunction()
