# The sanitized build, which every test run makes from nothing, compiles the files of a target four at a time as one:
# the headers that they share are read, and the inline code that they share is made, once for the four. That takes
# about a third off the build's processor time. The files of a target are taken in the order of their names.
option(VELMORA_UNITY "Compile the files of each target four at a time" OFF)

# Files that name a helper of their anonymous namespace as a file beside them does, or that hold a type of it in one
# of a header's, and so are compiled alone: patterns of their paths. The pages of the activities, the forge and the
# friends share too many such names (a `model()` each, `kRowSize`, `tagged`) to join, and the server's handlers name
# their steps alike (`info`, `refresh`).
set(velmora_apart
    /src/server/handlers/
    /src/modules/activities/
    /src/modules/forge/
    /src/modules/friends/
    /src/data/activities/first_charge_model\\.cpp$
    /src/modules/arena/exchange_shop\\.cpp$
    /src/modules/arena/war_record\\.cpp$
    /src/modules/heroes/source_list\\.cpp$
    /src/server/net/broadcast_hub\\.cpp$
    /src/server/net/http_front\\.cpp$
    /tests/core/screen_test\\.cpp$
    /tests/host/stretched_copy_test\\.cpp$
    /tests/journeys/activity_claims_test\\.cpp$
    /tests/journeys/activity_fund_test\\.cpp$
    /tests/journeys/activity_pages_test\\.cpp$
    /tests/journeys/activity_popups_test\\.cpp$
    /tests/journeys/recruit_test\\.cpp$
    /tools/drive/bot/hands\\.cpp$
    /tools/drive/bot/hero_errands\\.cpp$)

function(velmora_unity target)
    if(NOT VELMORA_UNITY)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
    get_target_property(sources ${target} SOURCES)
    foreach(pattern IN LISTS velmora_apart)
        set(apart ${sources})
        list(FILTER apart INCLUDE REGEX "${pattern}")
        if(apart)
            set_source_files_properties(${apart} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()
