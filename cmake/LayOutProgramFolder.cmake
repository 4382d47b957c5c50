# cmake -DSOURCE=<data/program> -DDESTINATION=<program folder> -P LayOutProgramFolder.cmake
# Lays the shipped files into the program folder readable by every user, as
# `cmake --install` lays them out (files 0644, folders 0755), whatever the
# modes of the checkout or of the tools that made the seed databases: another
# user who runs the built program copies them into a folder of their own.
set(file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(folder_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY ${SOURCE}/ DESTINATION ${DESTINATION})
file(GLOB_RECURSE shipped RELATIVE ${SOURCE} LIST_DIRECTORIES true ${SOURCE}/*)
foreach(entry IN LISTS shipped)
    if(IS_DIRECTORY ${SOURCE}/${entry})
        file(CHMOD ${DESTINATION}/${entry} PERMISSIONS ${folder_mode})
    else()
        file(CHMOD ${DESTINATION}/${entry} PERMISSIONS ${file_mode})
    endif()
endforeach()
# What the build made beside them: the seed databases and the report page's copy.
file(CHMOD ${DESTINATION}/defUniformDB PERMISSIONS ${folder_mode})
file(CHMOD ${DESTINATION}/Z6/BASE.fdb ${DESTINATION}/Z6/print-copy.html ${DESTINATION}/defUniformDB/Uniform.fdb
     PERMISSIONS ${file_mode})
