@ The edge mask's bit dilation for the ARM926 (ARMv5TE, ARM state): the word
@ loop of filter_row for BitRule with masks 3 and 1 in morphology.cpp, whose
@ C++ twin edge_dilation_row_cpp states the rule (arm926_loops.h). Word k of
@ a row takes the union of its cross, with lane i of left and right the
@ bytes before and after lane i of mid (0 beyond the row's ends):
@
@   any  = up[k] | down[k] | mid[k] | left | right
@   a    = any & 0x01010101                    (a lane with bit 0)
@   b    = (any | any >> 1) & 0x01010101       (a lane with bit 0 or 1)
@   out  = b * 254 + a                         (255, 254 or 0 a lane)
@
@ void bgfg_edge_dilation_row_arm926(const uint8_t *up, const uint8_t *mid,
@                                    const uint8_t *down, uint8_t *out,
@                                    int32_t words);
@
@ All four rows word aligned, words at least 1. The row's words go through
@ three registers that take the word before, the word and the word after
@ in turn, so that no word is moved from step to step: 18 instructions a
@ word, 13 where its cross is empty (most of an edge mask), and the turn of
@ three one more.

        .syntax unified
        .arm
        .text

        up      .req r0
        mid     .req r1         @ the word after the one after
        down    .req r2
        out     .req r3
        count   .req r4         @ words left, this one included
        ones    .req r5         @ 0x01010101
        w0      .req r6         @ three words of mid, taken in turn as the
        w1      .req r7         @ word before, the word and the word after
        w2      .req r8
        any     .req r9
        t       .req r12
        u       .req lr

@ The output word of mid word \m, between \prev and \next.
        .macro  cross prev, m, next
        ldr     any, [up], #4
        ldr     t, [down], #4
        orr     any, any, t
        orr     any, any, \m
        orr     any, any, \m, lsl #8
        orr     any, any, \prev, lsr #24
        orr     any, any, \m, lsr #8
        orrs    any, any, \next, lsl #24
        beq     1f                      @ an empty cross stays 0
        and     t, any, ones
        orr     u, any, any, lsr #1
        and     u, u, ones
        rsb     u, u, u, lsl #7         @ b * 127
        add     any, t, u, lsl #1
1:
        str     any, [out], #4
        .endm

@ A step of the turn: the last word of the row has nothing after it.
        .macro  step prev, m, next, last
        subs    count, count, #1
        beq     \last
        ldr     \next, [mid], #4
        cross   \prev, \m, \next
        .endm

        .macro  last prev, m, next
        mov     \next, #0
        cross   \prev, \m, \next
        pop     {r4-r10, pc}
        .endm

        .global bgfg_edge_dilation_row_arm926
        .hidden bgfg_edge_dilation_row_arm926
        .type   bgfg_edge_dilation_row_arm926, %function
        .p2align 2
bgfg_edge_dilation_row_arm926:
        push    {r4-r10, lr}
        ldr     count, [sp, #32]
        ldr     ones, =0x01010101
        mov     w0, #0
        ldr     w1, [mid], #4
.Lturn:
        step    w0, w1, w2, .Llast0
        step    w1, w2, w0, .Llast1
        step    w2, w0, w1, .Llast2
        b       .Lturn
.Llast0:
        last    w0, w1, w2
.Llast1:
        last    w1, w2, w0
.Llast2:
        last    w2, w0, w1
        .ltorg
        .size   bgfg_edge_dilation_row_arm926, . - bgfg_edge_dilation_row_arm926

        .section .note.GNU-stack, "", %progbits
