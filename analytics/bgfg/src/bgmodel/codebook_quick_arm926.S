@ The codebook's quick groups for the ARM926 (ARMv5TE, ARM state): the loop
@ of QuickRuns in codebook_match.cpp, whose C++ twin quick_groups_cpp (over
@ quick_group) states the rule (arm926_loops.h). A group is quick when its
@ four pixels' main codewords are valid and their distances, or-ed, stay
@ below the reach:
@
@   far = OR over the lanes of |16 p - main >> 4| | |p - last| << 4
@
@ It then matches throughout with no frame difference: each main codeword
@ moves by its share (d16 >> rate) << 4, each deviation follows
@ |d16| / 2 by the rate and is held at the most deviation, the last values
@ become the luminance, the frame difference, foreground and stable misses
@ are cleared, the candidates lose their matched-last-frame flag, the marks
@ keep kStateKeepOnMatch, and under a moving mark a candidate's run also
@ counts as static. A group that is not quick is left as it was.
@
@ BgModelGroup *bgfg_quick_groups_arm926(BgModelGroup *g,
@                                        const uint8_t *lum,
@                                        const QuickLoop *loop);
@
@ Takes the groups from g (lum at its first pixel) up to loop->stop and
@ returns the first that is not quick, or stop. The outputs are word
@ aligned; a model group is at least word aligned. Where the groups start on
@ eight bytes, the loop stores the last values and deviations as one pair and
@ reaches the candidates without forming their address (ldrd and strd need
@ eight-byte alignment on this core); elsewhere its word pairs go through
@ ldm and stm. A quick group takes 95 instructions on eight bytes, 97
@ elsewhere: 70 for the lanes, the rest for the valid bits, the reach and the
@ stores.

        .syntax unified
        .arm
        .text

@ A model group's fields (struct BgModelGroup, main codewords first): 16-bit
@ lanes, then bytes.
        .equ    CANDIDATE, 16
        .equ    CANDIDATE_STATIC, 40
        .equ    LAST, 48
        .equ    DEVIATION, 52
        .equ    STABLE_MISS, 56
        .equ    GROUP_BYTES, 64

@ struct QuickLoop, word by word; the first eight are loaded at once.
        .equ    LOOP_STOP, 28
        .equ    LOOP_DT, 32
        .equ    LOOP_RATE, 36
        .equ    LOOP_DEV_MAX, 40
        .equ    LOOP_REACH, 44

@ A mark's run counts (kStateWorking | kStateMovingMark) and a candidate's
@ run goes on (kWordValid | kWordMatchedLastFrame).
        .equ    WORKING_MOVING, 0x24
        .equ    RUN, 0x5

@ The registers while the lanes are matched.
        g       .req r0         @ the group
        lum     .req r1         @ its first pixel's luminance
        rate    .req r2         @ learning shift, 0..31, in the low byte
                                @ (a shift by a register takes that byte),
                                @ the most deviation (0 to 2^15 - 1) above it
        valid   .req r3         @ kWordValid in each half
        m01     .req r4         @ main codewords of lanes 0 and 1 (halves)
        m23     .req r5         @ main codewords of lanes 2 and 3
        p       .req r6         @ a lane's luminance
        devs    .req r7         @ the group's new deviations, a byte a lane
        d       .req r8         @ a lane's d16, then |d16|
        dev     .req r9         @ a lane's deviation
        loop    .req r10        @ struct QuickLoop
        t       .req r11        @ scratch
        far     .req r12        @ the group's distances, or-ed
        reach   .req lr         @ the quick reach, a power of two

@ Lane j of the group, its main codeword in the low or high half of pair.
@ Leaves the new codeword in pair, the new deviation in devs' byte j and
@ or-s the lane's distances into far (lane 0 starts far and devs).
        .macro  lane j, pair, high
        ldrb    p, [lum, #\j]
        ldrb    t, [g, #(LAST + \j)]
        subs    t, p, t                 @ p - last
        rsbmi   t, t, #0
        .if     \j == 0
        mov     far, t, lsl #4
        .else
        orr     far, far, t, lsl #4     @ far |= |p - last| << 4
        .endif
        .if     \high
        mov     t, \pair, lsr #20       @ main >> 4
        .else
        mov     t, \pair, lsl #16
        mov     t, t, lsr #20
        .endif
        rsbs    d, t, p, lsl #4         @ d16 = 16 p - main >> 4
        mov     t, d, asr rate
        .if     \high
        add     \pair, \pair, t, lsl #20
        .else
        add     \pair, \pair, t, lsl #4 @ main += (d16 >> rate) << 4
        .endif
        rsbmi   d, d, #0                @ |d16|, on the flags of d16
        orr     far, far, d
        ldrb    dev, [g, #(DEVIATION + \j)]
        rsb     t, dev, d, lsr #1       @ |d16| / 2 - deviation
        add     dev, dev, t, asr rate
        cmp     dev, rate, lsr #8       @ the most deviation
        movgt   dev, rate, lsr #8
        .if     \j == 0
        mov     devs, dev
        .else
        orr     devs, devs, dev, lsl #(8 * \j)
        .endif
        .endm

@ Under a moving mark, lane j's run counts as static: marks in r4, the
@ frame step in r11, r9 scratch.
        .macro  static_lane j
        and     r9, r4, #(WORKING_MOVING << (8 * \j))
        cmp     r9, #(WORKING_MOVING << (8 * \j))
        ldrheq  r9, [g, #(CANDIDATE + 2 * \j)]
        andeq   r9, r9, #RUN
        cmpeq   r9, #RUN
        ldrheq  r9, [g, #(CANDIDATE_STATIC + 2 * \j)]
        addeq   r9, r9, r11
        strheq  r9, [g, #(CANDIDATE_STATIC + 2 * \j)]
        .endm

@ The loop over the groups; paired: the groups start on eight bytes. Each
@ copy has its labels of its own (suffix s).
        .macro  quick_loop s, paired
.Lgroup\s:
        @ Every main codeword valid (bit 0 of each half).
        ldm     g, {m01, m23}
        and     t, m01, m23
        bics    t, valid, t
        bne     .Ldone

        lane    0, m01, 0
        lane    1, m01, 1
        lane    2, m23, 0
        lane    3, m23, 1
        cmp     far, reach
        bhs     .Ldone

        @ The group is quick: its codewords, last values and deviations.
        ldr     r6, [lum], #4           @ lum moves to the next group
        stm     g, {m01, m23}
        .if     \paired
        strd    r6, r7, [g, #LAST]      @ the deviations (devs, r7) follow
        .else
        str     r6, [g, #LAST]
        str     devs, [g, #DEVIATION]
        .endif

        @ r4, r5, r6: frame difference, foreground and marks, each as its
        @ distance from lum (now 4 on); r7, r8: what a match keeps of the
        @ candidates (each half) and of the marks (each byte); r9: the moving
        @ marks; r11: 0; r12: the stop.
        ldm     loop, {r4-r9, r11, r12}
        str     r11, [lum, r4]
        str     r11, [lum, r5]
        str     r11, [g, #STABLE_MISS]
        ldr     r4, [lum, r6]           @ the four marks
        tst     r4, r9
        bne     .Lstatic_runs\s
.Lmarks\s:
        and     r4, r4, r8
        str     r4, [lum, r6]
        .if     \paired
        ldrd    r4, r5, [g, #CANDIDATE]
        and     r4, r4, r7
        and     r5, r5, r7
        strd    r4, r5, [g, #CANDIDATE]
        .else
        add     r9, g, #CANDIDATE
        ldm     r9, {r5, r6}
        and     r5, r5, r7
        and     r6, r6, r7
        stm     r9, {r5, r6}
        .endif
        add     g, g, #GROUP_BYTES
        cmp     g, r12
        bne     .Lgroup\s
        b       .Ldone

@ Some pixel of the group has a moving mark: kept out of the loop's way.
.Lstatic_runs\s:
        ldr     r11, [loop, #LOOP_DT]
        static_lane 0
        static_lane 1
        static_lane 2
        static_lane 3
        b       .Lmarks\s
        .endm

        .global bgfg_quick_groups_arm926
        .hidden bgfg_quick_groups_arm926
        .type   bgfg_quick_groups_arm926, %function
        .p2align 2
bgfg_quick_groups_arm926:
        push    {r4-r11, lr}
        mov     loop, r2
        ldr     rate, [loop, #LOOP_RATE]
        ldr     valid, [loop, #LOOP_DEV_MAX]
        orr     rate, rate, valid, lsl #8
        mov     valid, #1
        orr     valid, valid, #0x10000
        ldr     reach, [loop, #LOOP_REACH]
        ldr     r12, [loop, #LOOP_STOP]
        cmp     g, r12
        beq     .Ldone
        tst     g, #7
        bne     .Lgroup_words

        quick_loop _pairs, 1
        quick_loop _words, 0

.Ldone:
        pop     {r4-r11, pc}

        .size   bgfg_quick_groups_arm926, . - bgfg_quick_groups_arm926

        .section .note.GNU-stack, "", %progbits
