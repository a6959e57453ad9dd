
# The media player's sound system: a module of its own, beside the program,
# which the player loads when a sound file is first opened.
add_library(qorvanto-tutor-sound MODULE
@MODULE_SOURCES@)
target_include_directories(qorvanto-tutor-sound PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(qorvanto-tutor-sound PRIVATE -Wall -Wextra -Wshadow)
target_compile_definitions(qorvanto-tutor-sound PRIVATE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
target_link_libraries(qorvanto-tutor-sound PRIVATE Qt6::Multimedia)
set_target_properties(qorvanto-tutor-sound PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_dependencies(@TARGET@ qorvanto-tutor-sound)
