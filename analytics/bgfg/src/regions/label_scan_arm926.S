@ The labelling's scan for the next unlabelled pixel for the ARM926
@ (ARMv5TE, ARM state): next_unlabelled in label.cpp, whose C++ twin
@ next_unlabelled_cpp states the rule (arm926_loops.h).
@
@ int32_t bgfg_next_unlabelled_arm926(const uint8_t *row, int32_t x,
@                                     int32_t right);
@
@ The first column from x to right whose byte is unlabelled (255), or
@ right + 1 when there is none; x itself when x > right. Background comes
@ in long runs of zeros: once on a word, the row goes 32 bytes a step
@ while 32 are left, 11 instructions a step of zeros; a step with a nonzero
@ word looks for an unlabelled lane in each of its words, then goes on.
@ The words left go one at a time, the bytes after them one at a time.
@
@ A word v has an unlabelled lane where ~v has a zero lane: the top bits
@ of (~v - 0x01010101) & v & 0x80808080 flag them; a lane's borrow only
@ reaches the lanes above it, so the lowest flag is exact.

        .syntax unified
        .arm
        .text

        row     .req r0
        p       .req r1         @ the byte looked at
        end     .req r2         @ row + right + 1
        ones    .req r3         @ 0x01010101
        steps   .req r4         @ 32-byte steps left (words loaded above it)
        t       .req r12
        u       .req lr

@ Branches to .Lfound with p on the word and the lane flags in t where
@ word \v, back bytes before p, has an unlabelled lane.
        .macro  lanes v, back
        mvn     t, \v
        sub     t, t, ones
        and     t, t, \v
        ands    t, t, ones, lsl #7
        subne   p, p, #\back
        bne     .Lfound
        .endm

        .global bgfg_next_unlabelled_arm926
        .hidden bgfg_next_unlabelled_arm926
        .type   bgfg_next_unlabelled_arm926, %function
        .p2align 2
bgfg_next_unlabelled_arm926:
        add     end, row, r2
        add     end, end, #1
        add     t, row, r1
        cmp     t, end
        movhs   r0, r1                  @ x
        bxhs    lr
        push    {r4-r11, lr}
        mov     p, t
.Lhead:
        tst     p, #3
        beq     .Laligned
        ldrb    t, [p]
        cmp     t, #255
        beq     .Lreturn
        add     p, p, #1
        cmp     p, end
        bne     .Lhead
        b       .Lreturn
.Laligned:
        ldr     ones, =0x01010101
        sub     t, end, p
        movs    steps, t, lsr #5
        beq     .Lwords
.Lstep:
        ldmia   p!, {r5-r11, lr}
        orr     t, r5, r6
        orr     t, t, r7
        orr     t, t, r8
        orr     t, t, r9
        orr     t, t, r10
        orr     t, t, r11
        orrs    t, t, lr
        bne     .Lstep_lanes
.Lnext_step:
        subs    steps, steps, #1
        bne     .Lstep
        b       .Lwords
.Lstep_lanes:
        lanes   r5, 32
        lanes   r6, 28
        lanes   r7, 24
        lanes   r8, 20
        lanes   r9, 16
        lanes   r10, 12
        lanes   r11, 8
        lanes   lr, 4
        b       .Lnext_step
.Lword:
        ldr     r5, [p], #4
        lanes   r5, 4
.Lwords:
        sub     t, end, p
        cmp     t, #4
        bhs     .Lword
.Lbytes:
        cmp     p, end
        beq     .Lreturn
        ldrb    t, [p], #1
        cmp     t, #255
        bne     .Lbytes
        sub     p, p, #1
        b       .Lreturn
.Lfound:
        rsb     u, t, #0
        and     t, t, u                 @ the lowest flag
        clz     t, t
        rsb     t, t, #31
        add     p, p, t, lsr #3
.Lreturn:
        sub     r0, p, row
        pop     {r4-r11, pc}
        .ltorg
        .size   bgfg_next_unlabelled_arm926, . - bgfg_next_unlabelled_arm926

        .section .note.GNU-stack, "", %progbits
