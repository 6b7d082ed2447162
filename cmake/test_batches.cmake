# Read by ctest, before it runs anything: the entries that run the tests of each test program, a suite (or several
# short ones) to a process.
#
# A program lists its tests (--gtest_list_tests) whenever it is newer than its list. Each suite becomes one entry that
# runs its tests in one process (`journeys.Forge` runs `--gtest_filter=Forge.*`), as the program's start and what its
# tests make alike are paid once for the suite, while gtest still makes a fixture for each test. A suite of more than
# `velmora_batch_size` tests is cut into entries of about equal length
# (`journeys.ClaimsAndPurchases/ClaimCreditedOnce(1/2)`), and suites of fewer share an entry with the suites next to
# them, up to that many tests (`content.ArtContentTest,content.ContentAsAWhole`), which pays one start for them all. A
# test that `velmora_alone` names keeps an entry of its own, under its own name: the long ones, so that no entry runs
# much longer than they do, and those that something outside the program waits for.
#
# Each entry tells the program how many tests it must run (--tests-in-batch), and the program fails when its filter
# gives another count; the lists here must add up to what the program listed, or the listing fails.

cmake_policy(VERSION 3.25)

# The most tests in one entry, and for the longer tests of a program fewer (`velmora_batch_size_journeys.`), so that
# the entries end about together. Each process pays once for filling the address sanitizer's quarantine, several
# hundred megabytes that the kernel must map and then free at its end, so an entry of more tests costs less for each.
set(velmora_batch_size 40)
set(velmora_batch_size_journeys. 25)
set(velmora_batches_file "${CMAKE_CURRENT_LIST_FILE}")

# _velmora_listed(PROGRAM OUT): the program's tests as Suite.Name, in its order.
function(_velmora_listed program out)
    execute_process(COMMAND "${program}" --gtest_list_tests TIMEOUT 60 OUTPUT_VARIABLE listing RESULT_VARIABLE status
                    ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${program} --gtest_list_tests failed (${status}):\n${listing}${errors}")
    endif()
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(tests)
    set(suite)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE " *#.*" "" line "${line}")
        if(line MATCHES "^([^ ]+)\\.$")
            set(suite "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^  ([^ ]+)$")
            if(NOT suite)
                message(FATAL_ERROR "${program} listed a test before its suite: ${line}")
            endif()
            list(APPEND tests "${suite}.${CMAKE_MATCH_1}")
        elseif(line AND NOT line MATCHES "^Running main")
            message(FATAL_ERROR "${program} listed a line that is no suite and no test: ${line}")
        endif()
    endforeach()
    set(${out} ${tests} PARENT_SCOPE)
endfunction()

# _velmora_alone(NAME OUT): whether a pattern of `velmora_alone` matches the entry's name.
function(_velmora_alone name out)
    set(${out} FALSE PARENT_SCOPE)
    foreach(regex IN LISTS velmora_alone)
        if(name MATCHES "${regex}")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# _velmora_entry(FILE NAME FILTER COUNT): appends to FILE the entry NAME, which runs the tests that FILTER gives of
# `program`, in `folder`.
function(_velmora_entry file name filter count)
    set(skip)
    if(count EQUAL 1)
        # One test alone says that it was skipped; in a suite its skip is one line among the others' passes.
        set(skip "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
    endif()
    file(APPEND "${file}"
         "add_test([==[${name}]==] [==[${program}]==] [==[--gtest_filter=${filter}]==] --tests-in-batch=${count})\n"
         "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${folder}]==] TIMEOUT 900 ${skip})\n"
         "list(APPEND all_tests [==[${name}]==])\n")
endfunction()

# _velmora_pack(FILE): writes the short suites gathered so far as one entry, named by each of them
# (`content.ArtContentTest,content.ContentAsAWhole`), and begins a new gathering.
macro(_velmora_pack file)
    if(packed GREATER 0)
        list(JOIN packed_names "," _pack_name)
        list(JOIN packed_filters ":" _pack_filter)
        _velmora_entry("${file}" "${_pack_name}" "${_pack_filter}" ${packed})
    endif()
    set(packed_names)
    set(packed_filters)
    set(packed 0)
endmacro()

# _velmora_write_batches(PROGRAM PREFIX FOLDER FILE): lists the program's tests and writes their entries to FILE.
function(_velmora_write_batches program prefix folder file)
    _velmora_listed("${program}" tests)
    file(WRITE "${file}" "")
    set(suites)
    foreach(test IN LISTS tests)
        string(REGEX REPLACE "\\.[^.]*$" "" suite "${test}")
        if(NOT suite IN_LIST suites)
            list(APPEND suites "${suite}")
            set("in_${suite}")
        endif()
        list(APPEND "in_${suite}" "${test}")
    endforeach()

    set(size ${velmora_batch_size})
    if(DEFINED "velmora_batch_size_${prefix}")
        set(size ${velmora_batch_size_${prefix}})
    endif()
    set(entered 0)
    # The short suites that wait to share an entry: their names, filters and count of tests.
    set(packed_names)
    set(packed_filters)
    set(packed 0)
    foreach(suite IN LISTS suites)
        set(together)
        foreach(test IN LISTS "in_${suite}")
            _velmora_alone("${prefix}${test}" alone)
            if(alone)
                _velmora_entry("${file}" "${prefix}${test}" "${test}" 1)
                math(EXPR entered "${entered} + 1")
            else()
                list(APPEND together "${test}")
            endif()
        endforeach()
        list(LENGTH together count)
        list(LENGTH "in_${suite}" whole)
        if(count EQUAL 0)
            continue()
        endif()
        math(EXPR entered "${entered} + ${count}")
        if(count LESS size)
            # A suite shorter than an entry shares one with the suites next to it, up to `size` tests in all.
            math(EXPR joined "${packed} + ${count}")
            if(joined GREATER size)
                _velmora_pack("${file}")
            endif()
            if(count EQUAL whole)
                list(APPEND packed_filters "${suite}.*")
            else()
                list(APPEND packed_filters ${together})
            endif()
            list(APPEND packed_names "${prefix}${suite}")
            math(EXPR packed "${packed} + ${count}")
            continue()
        endif()
        if(count EQUAL whole AND count EQUAL size)
            _velmora_entry("${file}" "${prefix}${suite}" "${suite}.*" ${count})
            continue()
        endif()
        math(EXPR parts "(${count} + ${size} - 1) / ${size}")
        foreach(part RANGE 1 ${parts})
            # Even parts: the first tests of `together` go to the first part, and no part is more than one longer.
            math(EXPR first "(${part} - 1) * ${count} / ${parts}")
            math(EXPR length "${part} * ${count} / ${parts} - ${first}")
            list(SUBLIST together ${first} ${length} these)
            list(JOIN these ":" filter)
            set(name "${prefix}${suite}")
            if(parts GREATER 1)
                set(name "${name}(${part}/${parts})")
            endif()
            _velmora_entry("${file}" "${name}" "${filter}" ${length})
        endforeach()
    endforeach()
    _velmora_pack("${file}")

    list(LENGTH tests listed)
    if(NOT entered EQUAL listed)
        file(REMOVE "${file}")
        message(FATAL_ERROR "${program} listed ${listed} tests, and its entries run ${entered}")
    endif()
endfunction()

# velmora_test_batches(PROGRAM PREFIX FOLDER): the program's entries, listed again when the program, this file or
# the schedule has changed since. FOLDER is their working directory, where their list is kept too.
macro(velmora_test_batches program prefix folder)
    get_filename_component(_name "${program}" NAME)
    set(_file "${folder}/${_name}_batches.cmake")
    if(NOT EXISTS "${program}")
        add_test("${_name}_NOT_BUILT" "${_name}_NOT_BUILT")
    else()
        set(_fresh TRUE)
        foreach(_source "${program}" "${velmora_batches_file}" "${velmora_schedule_file}")
            if(NOT EXISTS "${_file}" OR NOT "${_file}" IS_NEWER_THAN "${_source}")
                set(_fresh FALSE)
            endif()
        endforeach()
        if(NOT _fresh)
            _velmora_write_batches("${program}" "${prefix}" "${folder}" "${_file}")
        endif()
        include("${_file}")
    endif()
endmacro()
