# Read by ctest (through test_entries.cmake, which the build writes): the entries that run each program's tests, what
# starts first, and what waits for what.
set(velmora_schedule_file "${CMAKE_CURRENT_LIST_FILE}")

# Without the timings of an earlier run ctest starts the tests in the order of their programs, and a long one that
# comes late is left running alone at the end. These start first, the longest before the others: seconds, about,
# under the sanitizers on a quiet machine. The first pattern that matches a test gives its cost.
set(long_tests
    "^journeys\\.FirstSitting\\.EveryPositionHasAHero" 45
    "^journeys\\.(Monkey/BehindAProxy\\.|ActivityBackKey\\.OnEachActivityScreen)" 25
    "^journeys\\.Monkey/SeedsOfTheSameDays\\." 20
    "^journeys\\.BackKey\\.OnTheStoreTheMallAndTheArena" 15
    "^journeys\\.(Fuzz\\.DamagedRepliesEnd|ServerClock/AnHourOf|Monkey\\.AVeteranWhoseRepliesAreLost)" 14
    "^journeys\\.FirstSitting\\.ASquadThatIsNeverUpgraded" 13
    "^data\\.Rounds/RandomPlay\\." 12
    "^battlefield\\.Simulation\\.EveryAttributeTipsAnEvenFight" 10
    "^journeys\\.(EveryButton/|Guide\\.ResumesAtEveryBigStep|Arena\\.AFightIsBought|BackKey\\.|Fuzz\\.Damaged)" 9
    "^journeys\\.(Monkey\\.|Shields\\.ANewPlayerWhoseDraws|FirstSitting\\.LeadsThroughTheGuide)" 7
    "^journeys\\.(Monkey/FromTheBase\\.|Store\\.(APaymentMadeJust|RandomPurchases)|ServerClock\\.|ActivityWaysOut\\.)" 6
    "^(battlefield\\.Simulation\\.(SomeBossesOfTheMainRoad|EveryStageIsWonInAbout)|server\\.FuzzTest\\.AKill)" 6
    "^server\\.Shards/FuzzShard\\." 5)

# Each program's entries run the tests of a suite, or of several short ones, in one process (cmake/test_batches.cmake).
# These tests have one of their own: the long ones above, so that they start first and no suite's entry runs much
# longer than they do, and those whose records another entry waits for or joins (below).
set(velmora_alone "^data\\.RandomPlay\\.BetweenTheRounds")
set(pairs ${long_tests})
while(pairs)
    list(POP_FRONT pairs regex seconds)
    list(APPEND velmora_alone "${regex}")
endwhile()

set(all_tests)
while(velmora_test_programs)
    list(POP_FRONT velmora_test_programs prefix program)
    velmora_test_batches("${program}" "${prefix}" "${velmora_test_folder}")
endwhile()

# tests_matching(OUT REGEX)
function(tests_matching out regex)
    set(found ${all_tests})
    list(FILTER found INCLUDE REGEX "${regex}")
    set(${out} ${found} PARENT_SCOPE)
endfunction()

set(costed)
while(long_tests)
    list(POP_FRONT long_tests regex seconds)
    tests_matching(matching "${regex}")
    list(REMOVE_ITEM matching ${costed})
    if(matching)
        set_tests_properties(${matching} PROPERTIES COST ${seconds})
        list(APPEND costed ${matching})
    endif()
endwhile()

# The servers of the driver's tests keep the new saves that they begin with, for the next test that begins alike. The
# folder is relative to the tests' working directory, in the build tree.
if(all_tests)
    set_tests_properties(${all_tests} PROPERTIES ENVIRONMENT VELMORA_KEPT_WORLDS=kept-worlds)
endif()

# The rounds of random play leave records of what they sent, which one test then joins. The folder is relative to
# their working directory, in the build tree.
tests_matching(rounds "^data\\.Rounds/RandomPlay\\.")
tests_matching(joined "^data\\.RandomPlay\\.BetweenTheRounds")
if(rounds AND joined)
    set_tests_properties(${rounds} PROPERTIES FIXTURES_SETUP random_play_rounds)
    set_tests_properties(${joined} PROPERTIES FIXTURES_REQUIRED random_play_rounds)
    set_tests_properties(${rounds} ${joined} PROPERTIES ENVIRONMENT VELMORA_RANDOM_PLAY_RECORDS=random-play)
endif()
