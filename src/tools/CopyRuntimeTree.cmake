# cmake -DSOURCE=<runtime> -DDESTINATION=<Bin> -P CopyRuntimeTree.cmake
# Copies the run-time tree into the program folder. Files whose copy already carries the same time stamp
# are skipped; the generated Skin2 folder is left alone.
if(NOT SOURCE OR NOT DESTINATION)
  message(FATAL_ERROR "SOURCE and DESTINATION are required")
endif()
file(COPY ${SOURCE}/ DESTINATION ${DESTINATION}
     REGEX "/[Ss][Kk][Ii][Nn]2$" EXCLUDE)
